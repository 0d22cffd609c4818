// Every text a content template shows comes from the language tables: with each shipped
// language in use, every widget text of every template that holds words is one of that
// language's texts. Texts without words (digits, arrows, the empty placeholders that code fills)
// need no table.

#include "support/WorldFixture.h"

#include "frontend/Localization.h"

#include "engine/core/Content.h"
#include "engine/core/SettingCodec.h"
#include "engine/store/ProcessStore.h"
#include "engine/text/TextService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace {

/// Code point ranges of punctuation and symbols: a text made of these and digits has no words.
constexpr std::array<std::pair<uint32_t, uint32_t>, 6> kSymbolRanges{{
    {0x00A0, 0x00BF}, // Latin-1 punctuation and signs
    {0x2000, 0x206F}, // general punctuation
    {0x2190, 0x21FF}, // arrows
    {0x2500, 0x25FF}, // box drawing, blocks, geometric shapes
    {0x3000, 0x303F}, // CJK punctuation, brackets
    {0xFF01, 0xFF0F}, // full-width punctuation
}};

bool isSymbol(uint32_t c) {
    for (const auto& [first, last] : kSymbolRanges)
        if (c >= first && c <= last) return true;
    return false;
}

/// Letters of any script make words; ASCII digits, punctuation and the symbol ranges do not.
bool hasWords(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        const uint32_t c = engine::ui::decodeUtf8(text, pos);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
        if (c >= 0x80 && !isSymbol(c)) return true;
    }
    return false;
}

/// Ids of the templates under content/templates that hold a text widget.
std::vector<std::string> templatesWithTexts() {
    std::vector<std::string> ids;
    for (const auto& entry : std::filesystem::directory_iterator(engine::contentPath("templates"))) {
        if (entry.path().extension() != ".json") continue;
        std::ostringstream content;
        content << std::ifstream(entry.path()).rdbuf();
        if (content.str().find("\"Text\"") != std::string::npos) ids.push_back(entry.path().stem().string());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

void showAll(engine::Object& o) {
    o.setActive(true);
    for (engine::Transform* child : o.transform().children()) showAll(child->object());
}

class TemplateTexts : public testing_support::WorldFixture {
protected:
    TemplateTexts() { engine::store::instance().deleteAll(); }
    ~TemplateTexts() override { engine::store::instance().deleteAll(); }

    engine::Object* canvas() {
        engine::Object* o = world.createObject("Canvas");
        o->addComponent<engine::ui::RectTransform>();
        o->addComponent<engine::ui::Canvas>();
        return o;
    }
};

TEST_F(TemplateTexts, EveryWordShownComesFromTheTableOfTheLanguageInUse) {
    const std::vector<std::string> ids = templatesWithTexts();
    ASSERT_GE(ids.size(), 5u) << "the HUD and menu templates were not found";
    engine::text::TextService& service = engine::text::service();
    ASSERT_GE(service.languageCount(), 2);
    for (int language = 0; language < service.languageCount(); ++language) {
        ASSERT_TRUE(frontend::setLanguage(language));
        std::set<std::string> table;
        for (const auto& entry : service.language(language).entries) table.insert(entry.text);
        for (const std::string& id : ids) {
            engine::Object* root = world.instantiate(engine::templateById(id), &canvas()->transform());
            showAll(*root); // everything a template holds is shown at some time
            frame();
            for (const engine::ui::Text* text : root->getComponentsInChildren<engine::ui::Text>(true)) {
                if (!hasWords(text->text)) continue;
                EXPECT_TRUE(table.count(text->text)) << id << ": " << engine::objectPathOf(&text->object()) << " shows \""
                                                     << text->text << "\", not a text of " << service.language(language).code;
            }
        }
    }
}

} // namespace
