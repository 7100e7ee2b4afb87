#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Atlas.h"
#include "Content.h"
#include "Shapes.h"

// The art generator: each kind of art adds independent jobs (one atlas or a few pictures each) that the driver runs
// in parallel. A job answers false when it could not write its files.
namespace artgen {

struct Job {
    std::string name;
    std::function<bool()> run;
};

struct Context {
    std::filesystem::path out;  // the generated/ root
    Content content;
    std::filesystem::path tables;   // assets/JsonData, empty when not given
    std::filesystem::path preview;  // where contact sheets go, empty for none
};

void AddCardJobs(const Context& ctx, std::vector<Job>& jobs);   // Cards/{1..38}, CardShop/*
void AddUiJobs(const Context& ctx, std::vector<Job>& jobs);     // UI/Common, UI/Shop, UI/Tower
void AddTableJobs(const Context& ctx, std::vector<Job>& jobs);  // Texture/*_BG
void AddTowerJobs(const Context& ctx, std::vector<Job>& jobs);  // Tower/*
void AddGuestJobs(const Context& ctx, std::vector<Job>& jobs);  // Tower/Guests, Tower/GuestBook, Tower/Popups

// UI/MatchGame: the faces, shadow and O and X marks of the match-card mini game.
void AddMatchGameJobs(const Context& ctx, std::vector<Job>& jobs);
// UI/Tutorial: the head chef, bubble, pointer and highlight frame of the guided tutorial.
void AddTutorialJobs(const Context& ctx, std::vector<Job>& jobs);
void AddEffectJobs(const Context& ctx, std::vector<Job>& jobs);       // UI/Effects
void AddBalloonJobs(const Context& ctx, std::vector<Job>& jobs);      // UI/Balloon
void AddCelebrationJobs(const Context& ctx, std::vector<Job>& jobs);  // UI/Celebration

// A card as the table shows it (front, rank, picture) and a back, in the 90 x 126 card box; for the shop pictures and
// the preview sheets. Without the tables' content a face takes the default rank layout and the theme's colours.
void DrawSampleFace(cairo_t* cr, int deck, Suit suit, int rank, const Content* content = nullptr);
void DrawSampleBack(cairo_t* cr, int deck);
// Contact sheets of every deck (a back, sample faces and the fans the table lays cards in) into `dir`, for looking
// the art over.
bool WritePreviewSheets(const std::filesystem::path& dir, const Content& content);

// Sprites shared between atlases, by name (the UI atlases draw the table previews and markers too).
void AddTableSprites(const Context& ctx, AtlasBuilder& atlas, bool previews, bool markers);

}  // namespace artgen
