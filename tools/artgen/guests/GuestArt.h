#pragma once
#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Canvas.h"

// The tower's people besides the clerks: the guests of the guest table, the restaurant manager and the rooftop
// workers, each a small flat figure with big head and short legs like the clerks, drawn in a few poses that the
// figures' animations step through.
namespace artgen {

// A guest row as the art reads it (`kind`: 0 normal, 1 clerk, 4 event, 5 special, 6 staff).
struct GuestRow {
    int id = 0;
    int kind = 0;
    int theme = 0;
    int collect = 0;
    std::string res;
    std::string name;  // English, for the contact sheets
};

// The rows of ExportCookGuest under `tables`; the shipped roster when the table is missing or unreadable.
std::vector<GuestRow> LoadGuestRows(const std::filesystem::path& tables);

enum class Species {
    HUMAN,
    BEAR,
    PANDA,
    SPARROW,
    OWL,
    GOOSE,
    KIWI,
    FLAMINGO,
    PENGUIN,
    CAT,
    FOX,
    RACCOON,
    DOG,
    OTTER,
    MOLE,
    HEDGEHOG,
    BUNNY,
    GOAT,
    REINDEER,
    WALRUS,
    TURTLE,
    BAT,
    GHOST,
    PUMPKIN,
    SNOWMAN,
};

enum class Hair { NONE, SHORT, LONG, BUN, BOB, CURLY, PIGTAILS, SPIKY };
enum class Hat {
    NONE,
    CAP,
    CAPTAIN,
    BERET,
    STRAW,
    WITCH,
    TOPHAT,
    CROWN,
    HELMET,
    MORTAR,
    TIARA,
    CHEF,
    SHAKO,
    ELF,
    BOW,
    FLOWER,
    HARDHAT,
    NIGHTCAP,
    BANDANA,
    BEANIE,
    FUNNEL,
};
enum class Outfit { SHIRT, DRESS, TUTU, COAT, BARE, WRAPS, SUIT, APRON, OVERALLS };

// Extras, a bit set.
enum : unsigned {
    kGlasses = 1,
    kBeard = 2,
    kMustache = 4,
    kScarf = 8,
    kBag = 16,
    kBook = 32,
    kCape = 64,
    kBrush = 128,
    kBasket = 256,
    kClipboard = 512,
    kPatches = 1024,
    kBowTie = 2048,
    kTools = 4096,
    kRoller = 8192,
    kStars = 16384,
};

struct GuestLook {
    Species species = Species::HUMAN;
    Rgb skin{}, skin2{};  // face or fur, and the muzzle, belly or beak
    Rgb hair{};
    Hair hairStyle = Hair::SHORT;
    Hat hat = Hat::NONE;
    Rgb hatColor{};
    Outfit outfit = Outfit::SHIRT;
    Rgb top{}, bottom{};  // shirt or dress, trousers
    Rgb accent{};         // scarf, bow tie, bag, book
    unsigned extras = 0;
};

// The look of a figure by its template name; a look derived from the name for one the roster does not know.
GuestLook LookOfGuest(const std::string& res);

enum class Pose { IDLE, BLINK, WALK1, WALK2, WALK3, WALK4, GREET, JUMP, HAPPY, PAY, ACTION1, ACTION2 };

struct PoseInfo {
    Pose pose;
    const char* suffix;  // "" for the idle frame, which carries the bare template name
};
// The frames of every figure, in animation order within each group.
const std::vector<PoseInfo>& GuestPoses();

// Figures are drawn in a 100 x 130 design box, facing right, standing on y 126 at x 50; the call scales to w x h.
void DrawGuest(cairo_t* cr, const GuestLook& look, Pose pose, double w, double h);
// The same figure as one flat colour (the guest book's locked form), with a question mark on the head.
void DrawGuestSilhouette(cairo_t* cr, const GuestLook& look, Rgb color, double w, double h);

}  // namespace artgen
