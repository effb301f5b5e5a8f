// The interface layer's component types under the names layout files use.
// The engine's registry calls this when it is made, so every scene and
// template can use them.
//
// A layout file is a scene file: {"objects": [ ...object... ]}, each object
//   {"name": "Panel_Settings", "active": false,
//    "components": [{"type": "RectTransform", ...}, {"type": "Image", ...}],
//    "children": [ ...objects... ]}
// (the same shape as a template, see scene/template.h). The whole interface
// hangs under one root object named "Canvas" carrying a "Canvas" component
// and no layout box; every element below it carries a "RectTransform", and
// whatever it shows or does:
//   "Image"          sprite from an atlas, simple/sliced/tiled, colour, raycast target
//   "TextLabel"      text, font, material, size, alignment, colours, outline
//   "Button"         "on_click": a handler name registered in UiHandlers
//   "Toggle"         "on_value_changed": a handler taking the new value
//   "VerticalLayout" stacks the children of a scroll list's content
//   "ScrollView"     on the list's viewport, names its content
// Each component's header lists its keys. Draw order is the file's order:
// later siblings over earlier ones, children over their parent. A panel is
// an object with a full-stretch box (anchors [0, 0] to [1, 1], size_delta
// [0, 0]); panels that slide are moved through their anchored_position.
// Example: a full-screen panel with a title and a back button
//   {"name": "Panel_Language", "components": [
//      {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]},
//      {"type": "Image", "atlas": "Atlas/AtlasUI", "sprite": "ui_panel", "image_type": "sliced"}],
//    "children": [
//      {"name": "TextMP_Language_Title", "components": [
//         {"type": "RectTransform", "anchor_min": [0, 1], "anchor_max": [1, 1],
//          "pivot": [0.5, 1], "anchored_position": [0, -60], "size_delta": [-80, 120]},
//         {"type": "TextLabel", "text": "Language", "font": "Fonts/Quicksand", "size": 64,
//          "align": "center", "valign": "middle", "auto_size": true, "size_min": 30, "size_max":
//          64}]},
//      {"name": "ButtonLanguage_BackButton", "components": [
//         {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0],
//          "anchored_position": [90, 90], "size_delta": [120, 120]},
//         {"type": "Image", "atlas": "Atlas/AtlasUI", "sprite": "ui_button_back"},
//         {"type": "Button", "on_click": "OnPanelLanguage_ButtonBack"}]}]}
#pragma once

namespace engine {

class ComponentRegistry;

// Registers "Canvas", "RectTransform", "Image", "TextLabel", "Button", "Toggle",
// "VerticalLayout" and "ScrollView".
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
