/*
 * Turns the asset catalogue into a list of drawing jobs, each with its path, size, draw function
 * and request; nothing is painted while planning. Catalogue entries are matched to drawings by
 * name through one index per part of the catalogue, and the group builders expand each entry into
 * one job per theme, per payline or just one. The indexes remember what was asked for, so the
 * check for leftover drawings has to come after the last group is built.
 */
#include "BakePlan.h"

#include <map>
#include <set>

#include "SymbolArt.h"
#include "game/scenes/AssetCatalog.h"
#include "game/state/CONSTANT.h"
#include "game/state/LinePattern.h"

namespace baker {
namespace {

namespace assets = game::assets;

// The position in SYMBOL_NAMES is passed on as the symbol kind, so a list of another length would
// leave kinds without a picture or name kinds that do not exist.
static_assert(assets::SYMBOL_NAMES.size() == game::CONSTANT::OBJECT_KIND_COUNT,
              "one reel picture per symbol kind");

// {n} is filled with a theme number and {k} with a payline number, both counted from 1.
constexpr std::string_view THEME_PLACEHOLDER = "{n}";
constexpr std::string_view LINE_PLACEHOLDER = "{k}";

// Replaces every occurrence, so "Theme{n}/" with 2 becomes "Theme2/", and text without the
// placeholder comes back unchanged. The search resumes where the number was put in; digits cannot
// form a braced placeholder again, so the loop ends. The placeholder must not be empty.
std::string replaced(std::string_view text, std::string_view placeholder, int value) {
    std::string result(text);
    for (std::size_t at = result.find(placeholder); at != std::string::npos;
         at = result.find(placeholder, at)) {
        result.replace(at, placeholder.size(), std::to_string(value));
    }
    return result;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The drawings of one part of the catalogue by name, remembering which ones were asked for.
class DrawingIndex {
  public:
    // The map keeps views of the names, not copies. The lists handed in by planBake are
    // temporaries, so the characters behind the names must outlive them, as string literals do.
    DrawingIndex(std::string_view what, const std::vector<DrawingList>& lists) : what_(what) {
        for (const DrawingList& list : lists) {
            for (const NamedDrawing& drawing : list) {
                // emplace leaves the first entry in place and reports false for a second of the
                // same name, which would otherwise be dropped silently.
                if (!drawings_.emplace(drawing.name, drawing.draw).second) {
                    throw BakeError("two drawings are named \"" + std::string(drawing.name) +
                                    "\" among the " + what_);
                }
            }
        }
    }

    // Looks up the name exactly as the catalogue spells it, with any placeholder still in it.
    // Taking a name again is allowed and marks it only once.
    DrawFn take(std::string_view name) {
        const auto found = drawings_.find(name);
        if (found == drawings_.end()) {
            throw BakeError("the asset catalogue (src/game/scenes/AssetCatalog.h) lists the " +
                            what_ + " \"" + std::string(name) +
                            "\", but the asset baker has no drawing for it: add one in "
                            "tools/asset_baker/ (see Drawings.h for which file draws what)");
        }
        used_.insert(found->first);
        return found->second;
    }

    // Meaningful only once every group that draws on this index has been built; called earlier, it
    // would reject drawings that were still to be taken.
    void requireAllUsed() const {
        for (const auto& [name, draw] : drawings_) {
            if (!used_.contains(name)) {
                throw BakeError("the asset baker draws the " + what_ + " \"" + std::string(name) +
                                "\", which the asset catalogue no longer lists: remove or rename "
                                "the drawing to match src/game/scenes/AssetCatalog.h");
            }
        }
    }

  private:
    std::string what_;
    std::map<std::string_view, DrawFn> drawings_;
    std::set<std::string_view> used_;
};

void drawReelSymbol(Canvas& canvas, const DrawRequest& request) {
    // Only the width is passed on as the size, which suits the square pictures symbolGroup plans.
    // The request's index is the symbol kind.
    drawSymbol(canvas, request.theme, request.index, 0.0, 0.0, canvas.width());
}

std::string themeFolder(int theme) {
    // Ends in a slash, so callers append the rest of the path directly.
    return replaced("Theme{n}/", THEME_PLACEHOLDER, theme);
}

// Needs no index: one function draws all symbols and tells them apart by the request.
BakeGroup symbolGroup() {
    BakeGroup group{"reel symbols", {}};
    for (int theme = 1; theme <= game::CONSTANT::THEME_COUNT; ++theme) {
        for (std::size_t kind = 0; kind < assets::SYMBOL_NAMES.size(); ++kind) {
            group.jobs.push_back(
                {themeFolder(theme) + "ReelObjects/" + std::string(assets::SYMBOL_NAMES[kind]),
                 assets::SYMBOL_SIZE, assets::SYMBOL_SIZE, drawReelSymbol,
                 DrawRequest{theme, static_cast<int>(kind)}});
        }
    }
    return group;
}

// Builds one job per theme for each entry, under the theme's folder and then `folder`, which is
// either empty or ends in a slash. A {n} inside the entry's own path is filled in too, but the
// drawing is looked up before that, under the unfilled path.
template <std::size_t N>
BakeGroup themedGroup(std::string title, const std::array<assets::Picture, N>& pictures,
                      std::string_view folder, DrawingIndex& index) {
    BakeGroup group{std::move(title), {}};
    for (const assets::Picture& picture : pictures) {
        const DrawFn draw = index.take(picture.path);
        for (int theme = 1; theme <= game::CONSTANT::THEME_COUNT; ++theme) {
            group.jobs.push_back({themeFolder(theme) + std::string(folder) +
                                      replaced(picture.path, THEME_PLACEHOLDER, theme),
                                  picture.width, picture.height, draw, DrawRequest{theme, 0}});
        }
    }
    return group;
}

// `paylines` chooses which entries count: those with {k} in the path, or those without. The others
// are skipped before take(), so they are not marked as used by this call.
template <std::size_t N>
BakeGroup sharedGroup(std::string title, const std::array<assets::Picture, N>& pictures,
                      DrawingIndex& index, bool paylines) {
    BakeGroup group{std::move(title), {}};
    for (const assets::Picture& picture : pictures) {
        if (contains(picture.path, LINE_PLACEHOLDER) != paylines) {
            continue;
        }
        const DrawFn draw = index.take(picture.path);
        if (!paylines) {
            group.jobs.push_back(
                {std::string(picture.path), picture.width, picture.height, draw, DrawRequest{}});
            continue;
        }
        // One entry becomes LINE_COUNT jobs that share a draw function; the request's index
        // carries the line, and theme 0 marks a picture that belongs to no theme.
        for (int line = 1; line <= game::CONSTANT::LINE_COUNT; ++line) {
            group.jobs.push_back({replaced(picture.path, LINE_PLACEHOLDER, line), picture.width,
                                  picture.height, draw, DrawRequest{0, line}});
        }
    }
    return group;
}

}  // namespace

// Draws the first entry whose name matches exactly, and throws when there is none, so a misspelt
// name cannot leave a blank space.
void drawNamed(const DrawingList& list, std::string_view name, Canvas& canvas,
               const DrawRequest& request) {
    for (const NamedDrawing& drawing : list) {
        if (drawing.name == name) {
            drawing.draw(canvas, request);
            return;
        }
    }
    throw BakeError("no drawing named \"" + std::string(name) + "\" to show as a miniature");
}

std::vector<BakeGroup> planBake() {
    // Separate indexes let two parts of the catalogue use the same name, and give each error
    // message the right kind of picture.
    DrawingIndex buttons("theme button", {themedButtonDrawings()});
    DrawingIndex themed("theme picture",
                        {frameDrawings(), instructionDrawings(), historyDrawings()});
    DrawingIndex shared("shared picture", {paylineDrawings(), popupDrawings(), uiDrawings()});
    DrawingIndex menu("main menu picture", {menuDrawings()});
    DrawingIndex doubleUp("double-up picture", {doubleUpDrawings()});
    DrawingIndex bonusGames("bonus game picture", {bonusGameDrawings()});
    DrawingIndex pickTheCard("pick-the-card picture", {pickTheCardDrawings()});

    std::vector<BakeGroup> groups;
    groups.push_back(symbolGroup());

    BakeGroup buttonGroup{"theme buttons", {}};
    for (const assets::Picture& button : assets::THEMED_BUTTONS) {
        const DrawFn draw = buttons.take(button.path);
        for (int theme = 1; theme <= game::CONSTANT::THEME_COUNT; ++theme) {
            buttonGroup.jobs.push_back({themeFolder(theme) + "Buttons/" + std::string(button.path),
                                        button.width, button.height, draw, DrawRequest{theme, 0}});
        }
    }
    groups.push_back(std::move(buttonGroup));
    groups.push_back(
        themedGroup("machine screens and instructions", assets::THEMED_PICTURES, "", themed));
    // The same catalogue list is walked twice with one index, so paylines form a group of their
    // own. Only the two calls together use up the `shared` drawings.
    groups.push_back(sharedGroup("paylines", assets::COMMON_PICTURES, shared, true));
    groups.push_back(
        sharedGroup("popups, bars and shared controls", assets::COMMON_PICTURES, shared, false));
    groups.push_back(sharedGroup("main menu", assets::MENU_PICTURES, menu, false));
    groups.push_back(
        themedGroup("double-up game", assets::DOUBLE_UP_PICTURES, "DoubleUp/", doubleUp));
    groups.push_back(themedGroup("bonus games", assets::BONUS_GAME_PICTURES, "Bonus/", bonusGames));
    groups.push_back(themedGroup("pick-the-card bonus", assets::PICK_THE_CARD_PICTURES,
                                 "PickTheCard/", pickTheCard));

    // The web page's own pictures, beside the catalogue's.
    BakeGroup pageGroup{"web page icons and pictures", {}};
    // These pictures bring their own sizes and names, so there is no catalogue entry to match and
    // no index to check.
    for (const WebPagePicture& picture : webPagePictures()) {
        pageGroup.jobs.push_back({std::string(picture.drawing.name), picture.width, picture.height,
                                  picture.drawing.draw, DrawRequest{}});
    }
    groups.push_back(std::move(pageGroup));

    // The first leftover drawing throws, and then no plan is returned at all.
    buttons.requireAllUsed();
    themed.requireAllUsed();
    shared.requireAllUsed();
    menu.requireAllUsed();
    doubleUp.requireAllUsed();
    bonusGames.requireAllUsed();
    pickTheCard.requireAllUsed();
    return groups;
}

}  // namespace baker
