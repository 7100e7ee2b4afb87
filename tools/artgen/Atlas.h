#pragma once
#include <cairo.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// An atlas is one picture in the engine's packed form (fast to load; engine/ui/PackedPicture.h) with a JSON index
// beside it:
//   {"texture": "Cards/12.zrgba", "sprites": {"<name>": {"x":0,"y":0,"w":10,"h":10,"border":[l,b,r,t]}}}
// Sprites are packed on shelves with a gap, and each sprite's edge pixels are copied one pixel outwards so that
// filtering at the edge of a sliced or stretched sprite never pulls in its neighbour or a transparent seam.
namespace artgen {

// Draws one sprite into the box (0, 0)-(w, h); the box is already clipped.
using DrawFn = std::function<void(cairo_t* cr, double w, double h)>;

struct Sprite {
    std::string name;
    int w = 0, h = 0;
    std::array<int, 4> border{};  // left, bottom, right, top (sliced sprites only)
    bool sliced = false;
    DrawFn draw;
};

Sprite MakeSprite(std::string name, int w, int h, DrawFn draw);
Sprite MakeSliced(std::string name, int w, int h, int border, DrawFn draw);

class AtlasBuilder {
public:
    // `path` is the resource path of the atlas ("Cards/12", "UI/Common").
    explicit AtlasBuilder(std::string path) : _path(std::move(path)) {}

    void Add(Sprite sprite);
    bool Has(const std::string& name) const;
    size_t Count() const { return _sprites.size(); }
    // Packs, draws and writes <root>/<path>.zrgba and <root>/<path>.json. False when a file could not be written.
    bool Write(const std::filesystem::path& root) const;

private:
    std::string _path;
    std::vector<Sprite> _sprites;
};

// A single picture of the game (a texture, not an atlas), packed as atlases are: <root>/<path>.zrgba. The game still
// finds it by the name <path>.png that templates and tables give.
bool WriteTexture(const std::filesystem::path& root, const std::string& path, int w, int h, const DrawFn& draw);
// A picture for people to look at (contact sheets, not game assets): <root>/<path>.png.
bool WritePreview(const std::filesystem::path& root, const std::string& path, int w, int h, const DrawFn& draw);

// The neutral rounded rectangle every atlas carries as "__placeholder".
Sprite PlaceholderSprite();

}  // namespace artgen
