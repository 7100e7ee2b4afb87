# The link order of the rooms is checked when the build is configured, before anything compiles: a room that
# links a room above it (or one beside it on the same step) stops the configure with the offending link named.
# The linker alone would let such a link pass as long as every executable happens to link both rooms.
# Plain script commands only, so that the check also runs under `cmake -P` (its test does).

# Records what a room links, public or private; names that are not rooms (outside libraries) are not checked.
function(vt_record_room_links name)
    set_property(GLOBAL APPEND PROPERTY VT_ROOMS ${name})
    set_property(GLOBAL PROPERTY VT_ROOM_LINKS_${name} ${ARGN})
endfunction()

# The arguments are the steps of the link order, lowest first; rooms that share a step are joined by commas
# ("vt_shop,vt_events") and may not link each other. Every recorded room must stand on a step.
function(vt_check_room_order)
    set(step 0)
    set(order "")
    foreach(rooms IN LISTS ARGN)
        string(REPLACE "," ";" rooms_on_step "${rooms}")
        foreach(room IN LISTS rooms_on_step)
            set(step_of_${room} ${step})
        endforeach()
        string(REPLACE "," ", " shown "${rooms}")
        list(APPEND order "${shown}")
        math(EXPR step "${step} + 1")
    endforeach()
    list(JOIN order " -> " order)

    set(problems "")
    get_property(recorded GLOBAL PROPERTY VT_ROOMS)
    foreach(room IN LISTS recorded)
        if(NOT DEFINED step_of_${room})
            list(APPEND problems "${room} has no place in the link order")
            continue()
        endif()
        get_property(links GLOBAL PROPERTY VT_ROOM_LINKS_${room})
        foreach(link IN LISTS links)
            if(DEFINED step_of_${link} AND NOT step_of_${link} LESS step_of_${room})
                list(APPEND problems "${room} links ${link}, which is not below it")
            endif()
        endforeach()
    endforeach()
    if(problems)
        list(JOIN problems "\n  " shown)
        message(FATAL_ERROR "Rooms link downwards only (${order}):\n  ${shown}")
    endif()
endfunction()
