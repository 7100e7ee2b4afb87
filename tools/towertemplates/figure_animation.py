"""The animations of the tower's walking figures, shared by the guests' and the crew's templates: the clip tracks,
the clips a walking figure plays and the animator that switches between them."""

STATES = ["Idle", "Walk", "Jump", "Greeting", "Run", "GreetingEvent", "Dance", "Action"]
WALK = ["_walk1", "_walk2", "_walk3", "_walk4"]


def frames(name, poses, step):
    """A sprite track through the poses, `step` seconds each."""
    return {"path": "body", "property": "Sprite",
            "frames": [[round(i * step, 3), name + p] for i, p in enumerate(poses)]}


def bob(step, count, height):
    """A position track that lifts the body by `height` on every other of `count` steps."""
    return {"path": "body", "property": "Position",
            "keys": [[round(i * step, 3), 0, height if i % 2 else 0, 0] for i in range(count + 1)]}


def clip(name, tracks, length, loop=True):
    return {"name": name, "length": length, "loop": loop, "tracks": tracks}


def walker_clips(name, jump_poses, action):
    """The clips of a figure drawn in the walking poses; figures differ in their jump and in what their Action is."""
    return [
        clip("Idle", [frames(name, ["", "", "", "", "", "_blink"], 0.3)], 1.8),
        clip("Walk", [frames(name, WALK, 0.15)], 0.6),
        clip("Run", [frames(name, WALK, 0.08)], 0.32),
        clip("Jump", [frames(name, jump_poses, 0.25), bob(0.25, 2, 14)], 0.5),
        clip("Greeting", [frames(name, ["_greet", "", "_greet", ""], 0.4)], 1.6),
        clip("GreetingEvent", [frames(name, ["_greet", "_happy", "_greet"], 0.3)], 0.9, loop=False),
        clip("Dance", [frames(name, ["_happy", "_greet"], 0.25), bob(0.25, 2, 8)], 0.5),
        action,
    ]


def animator(clips, greeting_plays_out=False):
    """The greeting trigger interrupts anything; the State number picks every other state. A new number cuts a
    greeting short unless `greeting_plays_out`: then the greeting ends by itself and the figure follows the number."""
    states = [{"name": s, "clip": s} for s in STATES]
    states[STATES.index("GreetingEvent")]["next"] = "Idle"
    transitions = [{"from": "", "to": "GreetingEvent", "trigger": "GreetingEvent"}]
    for value, target in enumerate(STATES):
        if target == "GreetingEvent":
            continue
        transitions += [{"from": source, "to": target, "int": "State", "value": value}
                        for source in STATES
                        if source != target and not (greeting_plays_out and source == "GreetingEvent")]
    return {"type": "Animator", "clips": clips, "states": states, "transitions": transitions, "defaultState": "Idle"}
