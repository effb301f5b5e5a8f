// Text labels laid out with a font from the baked bundle: line breaks,
// alignment, shrink-to-fit, missing glyphs, kerning, colours and data.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/resources/resources.h"
#include "platform/scene/template.h"
#include "platform/ui/text_label.h"

namespace {

using engine::Rect;
using engine::TextAlign;
using engine::TextLabel;
using engine::TextVAlign;
using engine::Vec2;

constexpr float kEps = 1e-3f;

class TextLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetSharedRoot(BRIMBLOW_BUNDLE_DIR);
    font_ = engine::Resources::Shared().LoadFont("Fonts/Quicksand");
    ASSERT_NE(font_, nullptr);
    label_ = &engine_.scene().Create("Label").AddComponent<TextLabel>();
    label_->SetFont(font_);
    label_->SetFontSize(font_->size);  // scale 1: metrics read as they stand
  }

  // Every quad of one line, in order.
  std::vector<const engine::GlyphQuad*> Line(int line) {
    std::vector<const engine::GlyphQuad*> out;
    for (const auto& q : label_->Quads()) {
      if (q.line == line) out.push_back(&q);
    }
    return out;
  }

  static bool Inside(Rect inner, Rect outer) {
    return inner.x >= outer.x - kEps && inner.y >= outer.y - kEps &&
           inner.x + inner.width <= outer.x + outer.width + kEps &&
           inner.y + inner.height <= outer.y + outer.height + kEps;
  }

  engine::Engine engine_;
  std::shared_ptr<const engine::Font> font_;
  TextLabel* label_ = nullptr;
};

TEST_F(TextLabelTest, GlyphsFollowTheFontsAdvancesKerningAndBaseline) {
  // Find a kerned pair of letters the font really has, so the test shows kerning is used.
  char32_t first = 0;
  char32_t second = 0;
  float adjust = 0.0f;
  for (const auto& [key, value] : font_->kerning) {
    const auto a = static_cast<char32_t>(key >> 32);
    const auto b = static_cast<char32_t>(key & 0xFFFFFFFFu);
    if (a >= U'A' && a <= U'z' && b >= U'A' && b <= U'z' && std::abs(value) > 0.5f) {
      first = a, second = b, adjust = value;
      break;
    }
  }
  ASSERT_NE(first, 0u);
  const engine::Glyph* g1 = font_->Find(first);
  const engine::Glyph* g2 = font_->Find(second);
  ASSERT_TRUE(g1 && g2 && g1->rect.width > 0 && g2->rect.width > 0);
  std::string text;
  text += static_cast<char>(first);
  text += static_cast<char>(second);
  label_->SetBox({1000, 200}, {0, 0});
  label_->SetAlignment(TextAlign::kLeft, TextVAlign::kTop);
  label_->SetText(text);

  const auto& quads = label_->Quads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_NEAR(quads[0].rect.x, g1->bearing_x, kEps);
  EXPECT_NEAR(quads[1].rect.x, g1->advance + adjust + g2->bearing_x, kEps);
  // Top alignment: the baseline sits one ascender below the box's top.
  const float baseline = 200.0f - font_->ascender;
  EXPECT_NEAR(quads[0].rect.y + quads[0].rect.height, baseline + g1->bearing_y, kEps);
  EXPECT_EQ(quads[1].uv, g2->uv);

  // Doubling the size doubles every distance.
  label_->SetFontSize(font_->size * 2.0f);
  EXPECT_NEAR(label_->Quads()[1].rect.x, 2.0f * (g1->advance + adjust + g2->bearing_x), kEps);
}

TEST_F(TextLabelTest, LinesBreakAtNewlinesSpacesAndInsideLongWords) {
  const float a = font_->Find(U'a')->advance;
  const float space = font_->Find(U' ')->advance;
  label_->SetBox({a * 5.5f, 1000}, {0, 0});

  label_->SetText("aa\naa");
  EXPECT_EQ(label_->line_count(), 2);
  EXPECT_NEAR(Line(1)[0]->rect.y, Line(0)[0]->rect.y - font_->line_height, kEps);

  // "aaa aaa" is wider than the box: the second word moves down, to the left edge.
  label_->SetText("aaa aaa");
  EXPECT_EQ(label_->line_count(), 2);
  ASSERT_EQ(Line(1).size(), 3u);
  EXPECT_NEAR(Line(1)[0]->rect.x, Line(0)[0]->rect.x, kEps);
  EXPECT_GT(a * 7 + space, a * 5.5f);  // the fixture really overflows one line

  // A word wider than the box breaks between characters: five fit a line.
  label_->SetText("aaaaaaaaaaaa");
  EXPECT_EQ(label_->line_count(), 3);
  EXPECT_EQ(Line(0).size(), 5u);
  EXPECT_EQ(Line(2).size(), 2u);
  EXPECT_LE(label_->Bounds().width, a * 5.5f + kEps);

  // Without wrapping only newlines break.
  label_->SetWrapping(false);
  EXPECT_EQ(label_->line_count(), 1);
  EXPECT_GT(label_->Bounds().width, a * 11);
}

// Japanese wraps between characters, the way its readers expect: after a
// phrase's comma when that keeps the line a third full, never with a closing
// mark, a long-vowel mark or a small kana at a line's start.
TEST_F(TextLabelTest, JapaneseBreaksBetweenCharactersButNotBeforeClosingMarks) {
  const auto jp = engine::Resources::Shared().LoadFont("Fonts/MotoyaMaruberi");
  ASSERT_NE(jp, nullptr);
  label_->SetFont(jp);
  label_->SetFontSize(jp->size);
  const float em = jp->Find(U'ス')->advance;
  const auto lines = [&] {
    std::vector<std::u32string> out(static_cast<size_t>(label_->line_count()));
    for (const auto& q : label_->Quads())
      out[static_cast<size_t>(q.line)] += q.code;
    return out;
  };
  // Each box holds `fits` on one line and a little more, never one more
  // character.
  const auto width_of = [&](const char* text) {
    label_->SetWrapping(false);
    label_->SetText(text);
    const float w = label_->Bounds().width;
    label_->SetWrapping(true);
    return w;
  };
  struct Case {
    const char* text;
    const char* fits;
    std::vector<std::u32string> lines;
  };
  const Case cases[] = {
      // The line breaks after the comma, not before the "！".
      {"よーい、スタート！", "よーい、スタート", {U"よーい、", U"スタート！"}},
      // Without a comma, the "！" takes the character before it along.
      {"あうこスタート！", "あうこスタート", {U"あうこスター", U"ト！"}},
      // A comma too early to leave the line a third full is passed over; the
      // long-vowel mark and the small kana stay with what precedes them.
      {"あ、いいいいいーゃいい", "あ、いいいいい", {U"あ、いいいい", U"いーゃいい"}},
      // An opening bracket goes down with what it opens.
      {"いいいいいい（いい）", "いいいいいい（", {U"いいいいいい", U"（いい）"}},
  };
  for (const Case& c : cases) {
    const float box = width_of(c.fits) + em * 0.3f;
    label_->SetBox({box, 1000}, {0, 0});
    label_->SetText(c.text);
    EXPECT_EQ(lines(), c.lines) << c.text;
    EXPECT_LE(label_->Bounds().width, box + kEps) << c.text;
  }
}

TEST_F(TextLabelTest, AlignmentPlacesTheBlockInTheBox) {
  label_->SetText("Hello\nBrimblow");
  label_->SetBox({1000, 400}, {0.5f, 0.5f});  // box from (-500, -200) to (500, 200)
  const Rect box = label_->LocalBox();
  ASSERT_EQ(box, (Rect{-500, -200, 1000, 400}));
  label_->SetAlignment(TextAlign::kLeft, TextVAlign::kTop);
  const Rect natural = label_->Bounds();

  struct Case {
    TextAlign h;
    TextVAlign v;
    float x;  // expected left of the block
    float y;  // expected bottom of the block
  };
  const float w = natural.width;
  const float h = natural.height;
  const Case cases[] = {
      {TextAlign::kLeft, TextVAlign::kTop, -500, 200 - h},
      {TextAlign::kCenter, TextVAlign::kMiddle, -w / 2, -h / 2},
      {TextAlign::kRight, TextVAlign::kBottom, 500 - w, -200},
      {TextAlign::kCenter, TextVAlign::kTop, -w / 2, 200 - h},
  };
  for (const Case& c : cases) {
    label_->SetAlignment(c.h, c.v);
    const Rect b = label_->Bounds();
    EXPECT_NEAR(b.x, c.x, kEps) << static_cast<int>(c.h) << "," << static_cast<int>(c.v);
    EXPECT_NEAR(b.y, c.y, kEps) << static_cast<int>(c.h) << "," << static_cast<int>(c.v);
  }
  // Centred lines are centred each on its own: the shorter first line starts further in.
  label_->SetAlignment(TextAlign::kCenter, TextVAlign::kMiddle);
  EXPECT_GT(Line(0)[0]->rect.x, Line(1)[0]->rect.x);
}

TEST_F(TextLabelTest, AutoSizeShrinksToFitAndStopsAtTheMinimum) {
  label_->SetText("Ninety-nine red balloons go by");
  label_->SetBox({300, 90}, {0.5f, 0.5f});
  label_->SetAutoSize(true);
  label_->SetAutoSizeRange(10, 80);

  const float used = label_->used_font_size();
  EXPECT_LT(used, 80.0f);
  EXPECT_GE(used, 10.0f);
  EXPECT_TRUE(Inside(label_->Bounds(), label_->LocalBox()));
  // The largest fitting size: a little larger no longer fits.
  label_->SetAutoSize(false);
  label_->SetFontSize(used + 0.5f);
  EXPECT_FALSE(Inside(label_->Bounds(), label_->LocalBox()));

  // A short text in a roomy box keeps the largest size.
  label_->SetAutoSize(true);
  label_->SetBox({300, 200}, {0.5f, 0.5f});
  label_->SetText("Go");
  EXPECT_FLOAT_EQ(label_->used_font_size(), 80.0f);

  // A box too small for any size: the minimum, overflowing.
  label_->SetBox({20, 5}, {0.5f, 0.5f});
  label_->SetText("Ninety-nine red balloons go by");
  EXPECT_FLOAT_EQ(label_->used_font_size(), 10.0f);
}

TEST_F(TextLabelTest, MissingGlyphsShowAVisibleReplacement) {
  ASSERT_FALSE(font_->Has(U'\u2603'));  // a snowman the baker never put in this font
  label_->SetBox({1000, 200}, {0, 0});
  label_->SetText(
      "A\xE2\x98\x83"
      "B\xFF");  // snowman, then a malformed byte
  const auto& quads = label_->Quads();
  ASSERT_EQ(quads.size(), 4u);
  const char32_t replacement = font_->Has(0xFFFD) ? char32_t{0xFFFD} : U'?';
  EXPECT_EQ(quads[1].code, replacement);
  EXPECT_EQ(quads[3].code, replacement);
  EXPECT_GT(quads[1].rect.width, 0.0f);
  EXPECT_GT(quads[1].rect.x, quads[0].rect.x);
  EXPECT_GT(quads[2].rect.x, quads[1].rect.x);
}

TEST_F(TextLabelTest, CharactersTheFontLacksComeFromItsFallbackOnTheSameBaseline) {
  // Quicksand has no kana; the Japanese font of its chain draws them, scaled
  // from its own bake size, while the Latin letters stay Quicksand's.
  ASSERT_FALSE(font_->Has(U'ス'));
  ASSERT_FALSE(font_->fallbacks.empty());
  const engine::Font& japanese = *font_->fallbacks.front();
  const engine::Glyph* su = japanese.Find(U'ス');
  ASSERT_NE(su, nullptr);
  label_->SetBox({1000, 200}, {0, 0});
  label_->SetAlignment(TextAlign::kLeft, TextVAlign::kTop);
  label_->SetFontSize(2.0f * font_->size);
  label_->SetText("Aス");
  const auto& quads = label_->Quads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].font, font_.get());
  EXPECT_EQ(quads[1].font, &japanese);
  EXPECT_EQ(quads[1].code, U'ス');
  const float scale = 2.0f * font_->size / japanese.size;
  EXPECT_NEAR(quads[1].rect.width, su->rect.width * scale, kEps);
  EXPECT_EQ(quads[1].uv, su->uv);
  // Both glyphs hang from one baseline: top edge = baseline + bearing_y.
  const engine::Glyph* a = font_->Find(U'A');
  const float baseline0 = quads[0].rect.y + quads[0].rect.height - a->bearing_y * 2.0f;
  const float baseline1 = quads[1].rect.y + quads[1].rect.height - su->bearing_y * scale;
  EXPECT_NEAR(baseline0, baseline1, kEps);
  // The kana's pen starts where the A's advance ends.
  EXPECT_NEAR(quads[1].rect.x - su->bearing_x * scale,
              quads[0].rect.x - a->bearing_x * 2.0f + a->advance * 2.0f, kEps);

  // The Japanese font's own chain gives it the Latin accents it lacks.
  auto motoya = engine::Resources::Shared().LoadFont("Fonts/MotoyaMaruberi");
  ASSERT_NE(motoya, nullptr);
  label_->SetFont(motoya);
  label_->SetText("¡Récord! ¿Français?");
  for (const auto& q : label_->Quads())
    EXPECT_TRUE(q.code != U'?' || q.font == motoya.get()) << static_cast<int>(q.code);
  int questions = 0;
  for (const auto& q : label_->Quads())
    questions += q.code == U'?' ? 1 : 0;
  EXPECT_EQ(questions, 1);  // only the one in the text
}

TEST_F(TextLabelTest, ColourOpacityAndVertexGradientReachEveryCorner) {
  label_->SetText("Hi");
  label_->SetColor({1, 0.5f, 1, 1});
  label_->SetOpacity(0.5f);
  for (const auto& q : label_->Quads()) {
    EXPECT_EQ(q.top_left, (engine::Color{1, 0.5f, 1, 0.5f}));
    EXPECT_EQ(q.bottom_right, q.top_left);
  }
  auto preset = std::make_shared<engine::ColorGradient>();
  preset->top_left = {1, 0, 0, 1};
  preset->top_right = {0, 1, 0, 1};
  preset->bottom_left = {0, 0, 1, 1};
  preset->bottom_right = {1, 1, 1, 0};
  label_->SetGradientPreset(preset);
  EXPECT_EQ(label_->Quads()[0].top_left, label_->color());  // gradient off: preset unused
  label_->SetVertexGradient(true);
  const auto& q = label_->Quads()[0];
  EXPECT_EQ(q.top_left, (engine::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(q.top_right, (engine::Color{0, 0.5f, 0, 0.5f}));
  EXPECT_EQ(q.bottom_left, (engine::Color{0, 0, 1, 0.5f}));
  EXPECT_EQ(q.bottom_right, (engine::Color{1, 0.5f, 1, 0}));
}

TEST_F(TextLabelTest, ReadsItsSettingsFromATemplate) {
  auto prefab = engine::Template::FromText(R"({
    "name": "FloatingText",
    "components": [{"type": "TextLabel", "text": "x5", "font": "Fonts/Quicksand",
      "size": 0.8, "align": "center", "valign": "middle", "color": [1, 0, 0, 0.5],
      "gradient": "Gradients/TMP_Points_Positive", "vertex_gradient": true,
      "outline_color": [0, 0, 0, 1], "outline_width": 0.2, "wrap": false,
      "box_size": [5, 1.5], "sorting_layer": "Effects", "order": 30}]})",
                                           "test");
  ASSERT_TRUE(prefab.has_value());
  engine::SceneObject* object = engine_.scene().Instantiate(*prefab, {1, 2, 0});
  ASSERT_NE(object, nullptr);
  auto* label = object->GetComponent<TextLabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "x5");
  EXPECT_EQ(label->font(), font_);
  EXPECT_FLOAT_EQ(label->font_size(), 0.8f);
  EXPECT_EQ(label->align(), TextAlign::kCenter);
  EXPECT_EQ(label->valign(), TextVAlign::kMiddle);
  EXPECT_EQ(label->color(), (engine::Color{1, 0, 0, 0.5f}));
  EXPECT_TRUE(label->vertex_gradient());
  EXPECT_NE(label->gradient_preset(), nullptr);
  EXPECT_FLOAT_EQ(label->outline_width(), 0.2f);
  EXPECT_FALSE(label->wrapping());
  EXPECT_EQ(label->sorting_layer, "Effects");
  EXPECT_EQ(label->sorting_order, 30);
  // A world label centred on its object: the text's centre is at the origin.
  const Rect b = label->Bounds();
  EXPECT_NEAR(b.x + b.width / 2, 0.0f, kEps);
  EXPECT_NEAR(b.y + b.height / 2, 0.0f, kEps);
  EXPECT_EQ(label->Quads().size(), 2u);

  // An order no int holds is refused and the label keeps its own.
  auto wild = engine::Template::FromText(
      R"({"name": "Wild", "components": [{"type": "TextLabel", "order": 1e300}]})", "test");
  ASSERT_TRUE(wild.has_value());
  engine::SceneObject* wild_object = engine_.scene().Instantiate(*wild, {0, 0, 0});
  ASSERT_NE(wild_object, nullptr);
  EXPECT_EQ(wild_object->GetComponent<TextLabel>()->sorting_order, TextLabel{}.sorting_order);
}

}  // namespace
