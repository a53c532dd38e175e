/*
 * Paints widget pictures with cairo onto a Canvas, and each public method reads its settings from
 * a Recipe and falls back to named Palette colours. Button and Caption pick a face from the
 * FontBook and size their text with Canvas::FitSize. Button also takes a default caption and a
 * default hover brightness from the picture's name, through CaptionFromName and HoverName, which
 * look only at the name. Strip lays its frames side by side and draws letter frames with Tile.
 * Most drawing builds a path, sets a source and then fills or strokes it, so each source call must
 * come after its path and before the fill.
 */
#include "WidgetPainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// Words that button names run together ("playgame", "exitgame").
const char* const kButtonWords[] = {
    "instructions", "button", "text",   "options", "credits", "change", "player", "cancel",
    "create",       "delete", "select", "outside", "resume",  "sleep",  "close",  "write",
    "right",        "arrow",  "small",  "play",    "game",    "exit",   "left",   "save",
    "quit",         "yes",    "off",    "ok",      "no",      "on"};

// True when tail is a suffix of text. The size check comes first so that compare never starts
// before the beginning of text.
bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

bool WidgetPainter::HoverName(const std::string& name) {
    // The stem drops everything from the last dot onward, and a name with no dot stays whole
    // because rfind gives npos. The upper-case "MO" form needs at least one more character, so a
    // bare "MO" is not a hover name.
    const std::string stem = name.substr(0, name.rfind('.'));
    return EndsWith(stem, "_mo") || EndsWith(stem, "_light") ||
           (EndsWith(stem, "MO") && stem.size() > 2);
}

std::string WidgetPainter::CaptionFromName(const std::string& name) {
    std::string stem = name.substr(0, name.rfind('.'));
    // Each suffix is tested once, in this order. So "close_dark_mo" loses "_mo", then "_dark", and
    // leaves "close".
    for (const char* tail : {"_mo", "_light", "_dark"})
        if (EndsWith(stem, tail)) stem.resize(stem.size() - std::string(tail).size());
    // The test looks at the original name, so "optionsMO" becomes "options", while a stem that is
    // exactly "MO" stays whole.
    if (HoverName(name) && EndsWith(stem, "MO")) stem.resize(stem.size() - 2);
    std::string lower;
    // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
    for (char ch : stem) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Split on underscores, then split each part into known words, longest
    // first; "button" and "text" only say what the picture is.
    std::vector<std::string> words;
    std::size_t at = 0;
    // The loop runs until at passes the size, so the last part is read: the text after the final
    // underscore, or the whole name when there is none. A find that returns npos is clamped to the
    // size, and empty parts from doubled underscores add no words.
    while (at <= lower.size()) {
        const std::size_t end = std::min(lower.find('_', at), lower.size());
        std::string part = lower.substr(at, end - at);
        std::size_t i = 0;
        std::string loose;
        // At each position the longest listed word that starts there wins, so "changeplayer" gives
        // "change" and "player" rather than "play" with "er" left over. Letters that no word
        // matches collect in loose and become one word of their own.
        while (i < part.size()) {
            std::string found;
            for (const char* word : kButtonWords)
                if (part.compare(i, std::string(word).size(), word) == 0 &&
                    std::string(word).size() > found.size())
                    found = word;
            if (found.empty()) {
                loose += part[i++];
                continue;
            }
            // Letters gathered before a match are pushed first, which keeps the words in name
            // order: "xplay" gives "x", then "play".
            if (!loose.empty()) words.push_back(loose), loose.clear();
            words.push_back(found);
            i += found.size();
        }
        if (!loose.empty()) words.push_back(loose);
        at = end + 1;
    }
    std::string caption;
    // No word is ever empty, because only matches and non-empty loose runs are pushed. That makes
    // word[0] valid, and "ok" is upper-cased whole before the first-letter pass. Tracing
    // "button_quitgame": button, quit, game gives "Quit Game".
    for (auto& word : words) {
        if (word == "button" || word == "text") continue;
        if (word == "ok") word = "OK";
        word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
        caption += (caption.empty() ? "" : " ") + word;
    }
    return caption;
}

void WidgetPainter::Bar(const Recipe& recipe, Canvas& c) const {
    const Palette& p = palette_;
    cairo_t* cr = c.Cr();
    const std::string state = recipe.Choice("state", "full", {"empty", "full", "final"});
    const Colour from = recipe.Hue("from", "terracotta");
    const Colour to = recipe.Hue("to", "marigold");
    const double w = c.Width(), h = c.Height(), r = h / 2;

    // All three states share the outline, so they line up when the game
    // reveals the full bar over the empty one.
    c.RoundedRect(1, 1, w - 2, h - 2, r - 1);
    // The picture is a pill whose corner radius is half its height. "empty" fills it with a dark
    // vertical groove, "full" with a left-to-right blend from "from" to "to", and "final" with a
    // blend from "to" into white.
    if (state == "empty") {
        c.Linear(0, 0, 0, h, {{0, p["shadow"]}, {0.5, p["aubergine"]}, {1, p["plum"]}});
    } else {
        const Colour a = state == "final" ? to : from;
        const Colour b = state == "final" ? p["white"] : to;
        c.Linear(0, 0, w, 0, {{0, a}, {1, b}});
    }
    // The path is kept so that the clip in either branch limits the texture and shading to the
    // pill.
    cairo_fill_preserve(cr);
    if (state != "empty") {
        // Diagonal paint strokes give the fill some texture.
        cairo_save(cr);
        cairo_clip_preserve(cr);
        c.Source(p["white"].WithAlpha(0.12));
        cairo_set_line_width(cr, h / 4);
        // Strokes start one height left of the picture and end one height past it, so the slanted
        // lines, each one height wide, cover both rounded ends. They are spaced 0.8 of the height
        // apart, which is 16 px on a 20 px bar.
        for (double x = -h; x < w + h; x += h * 0.8) {
            cairo_move_to(cr, x, h);
            cairo_line_to(cr, x + h, 0);
        }
        cairo_stroke(cr);
        // A gloss that is bright at the top and gone by the middle, with a faint shadow toward the
        // bottom. It is painted over the whole rectangle, and the clip keeps it inside the pill.
        c.Linear(0, 0, 0, h,
                 {{0, p["white"].WithAlpha(0.55)},
                  {0.45, p["white"].WithAlpha(0.1)},
                  {0.5, p["white"].WithAlpha(0)},
                  {1, p["shadow"].WithAlpha(0.2)}});
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        // Restoring drops the clip before the rim is drawn.
        cairo_restore(cr);
    } else {
        // Inner shadow under the top edge of the groove.
        cairo_save(cr);
        cairo_clip_preserve(cr);
        c.Linear(0, 0, 0, h * 0.5,
                 {{0, p["shadow"].WithAlpha(0.6)}, {1, p["shadow"].WithAlpha(0)}});
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The rim is stroked 3 px wide on a path inset by 1.5, so it covers from the picture's edge to
    // 3 px in, over the fill's edge. Final bars get a cream rim and the others a darkened walnut
    // one.
    cairo_new_path(cr);
    c.RoundedRect(1.5, 1.5, w - 3, h - 3, r - 1.5);
    c.Source(state == "final" ? p["cream"] : p["walnut"].Darker(0.2));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void WidgetPainter::Caption(const Recipe& recipe, Canvas& c) const {
    const Palette& p = palette_;
    cairo_t* cr = c.Cr();
    const std::string text = recipe.Text("text", "");
    // An empty caption is reported against the text field through the recipe.
    if (text.empty()) recipe.Fail("text", "a caption needs its text");
    cairo_font_face_t* face = fonts_.Face(recipe.Choice("font", "serif-bold", FontBook::Styles()));
    const Colour ink = recipe.Hue("colour", "cream");
    const Colour edge = recipe.Hue("outline", "ink");
    // The starting size is font_size, which defaults to 70% of the height and is clamped to
    // 6..400. The box given to FitSize is 10 px narrower and 8 px shorter than the picture.
    const double size = c.FitSize(face, text, c.Width() - 10, c.Height() - 8,
                                  recipe.Number("font_size", c.Height() * 0.7, 6, 400));
    c.Font(face, size);
    // Soft shadow, outline, then the letters, so the caption reads on any
    // background.
    c.CentredText(text, c.Width() / 2.0 + 2, c.Height() / 2.0 + 2);
    c.Source(p["shadow"].WithAlpha(0.5));
    cairo_fill(cr);
    c.CentredText(text, c.Width() / 2.0, c.Height() / 2.0);
    // The outline is a ninth of the font size but at least 2 px, so 4 px at size 36.
    // stroke_preserve keeps the path, so the fill then covers the inner half of the outline.
    cairo_set_line_width(cr, std::max(2.0, size / 9));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    c.Source(edge);
    cairo_stroke_preserve(cr);
    c.Source(ink);
    cairo_fill(cr);
}

void WidgetPainter::Button(const Recipe& recipe, Canvas& c) const {
    const Palette& p = palette_;
    cairo_t* cr = c.Cr();
    // The caption comes from the name unless the recipe gives one, and a
    // hover picture ("…MO", "…_mo", "…_light") is brighter by default.
    const std::string text = recipe.Text("text", CaptionFromName(recipe.Name()));
    // Only an arrow button may have no text, because it draws a triangle instead.
    if (text.empty() && !recipe.Has("arrow")) recipe.Fail("text", "a button needs its text");
    // glow, in 0..1, lightens the plate, the ink and the rim together, and raises the bevel's
    // opacity.
    const double glow = recipe.Number("glow", HoverName(recipe.Name()) ? 0.3 : 0, 0, 1);
    const Colour plate = recipe.Hue("plate", "terracotta").Lighter(glow);
    const Colour ink = recipe.Hue("colour", "cream").Lighter(glow);
    cairo_font_face_t* face = fonts_.Face(recipe.Choice("font", "sans-bold", FontBook::Styles()));
    // "box: [x, y, w, h]" draws a smaller button inside the picture: the
    // clear rest keeps it off what the screen writes beside it.
    double w = c.Width(), h = c.Height(), bx = 0, by = 0;
    // The translation moves the origin to the box corner, and w and h now hold the box's size, so
    // everything below is drawn inside the box.
    if (recipe.Box("box", bx, by, w, h)) cairo_translate(cr, bx, by);
    // The corner radius is 40% of the height, capped at 18: a 40 px button gets 16 and a 60 px one
    // gets 18.
    const double r = std::min(h / 2.5, 18.0);

    // Drop shadow inside the picture, the plate, a bevel line and the rim.
    c.RoundedRect(3, 5, w - 5, h - 6, r);
    c.Source(p["shadow"].WithAlpha(0.35));
    cairo_fill(cr);
    // The plate sits 3 px above its shadow and is narrower on the right, so the shadow shows below
    // and to the right. The plate's vertical middle, (h - 5) / 2 + 1, is reused for the arrow and
    // the text.
    c.RoundedRect(2, 2, w - 6, h - 7, r);
    c.Linear(0, 2, 0, h - 5, {{0, plate.Lighter(0.25)}, {0.5, plate}, {1, plate.Darker(0.22)}});
    cairo_fill_preserve(cr);
    c.Source(p["rust"].Darker(0.35).Lighter(glow));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The highlight covers the upper half of the plate, inset 3 px, with a smaller radius so it
    // stays inside the plate's corners.
    c.RoundedRect(5, 5, w - 12, (h - 7) / 2.0, r - 3);
    c.Source(p["white"].WithAlpha(0.18 + glow * 0.2));
    cairo_fill(cr);

    // An arrow button shows a triangle pointing its way.
    const std::string arrow = recipe.Choice("arrow", "none", {"none", "left", "right"});
    if (arrow != "none") {
        // s is 22% of the smaller side. The tip lies 1.1 s from the centre in the arrow's
        // direction, the base lies 0.8 s behind it, and the triangle is 2 s tall. The first pass
        // draws a shadow copy 1.5 px down and right, and the second draws the ink triangle.
        const double s = std::min(w, h) * 0.22, cx = (w - 4) / 2.0, cy = (h - 5) / 2.0 + 1;
        const double dir = arrow == "left" ? -1 : 1;
        for (int pass = 0; pass < 2; ++pass) {
            const double o = pass == 0 ? 1.5 : 0;
            cairo_move_to(cr, cx + dir * s * 1.1 + o, cy + o);
            cairo_line_to(cr, cx - dir * s * 0.8 + o, cy - s + o);
            cairo_line_to(cr, cx - dir * s * 0.8 + o, cy + s + o);
            cairo_close_path(cr);
            c.Source(pass == 0 ? p["shadow"].WithAlpha(0.55) : ink);
            cairo_fill(cr);
        }
        return;
    }
    // "text_left" keeps the caption right of that x, where a screen lays
    // something (a lock) over the button's left end.
    const double left = recipe.Number("text_left", r + 4, 0, w - 2 * r);
    const double room = w - r - 4 - left, cx = left + room / 2;
    const double size =
        c.FitSize(face, text, room, h * 0.5, recipe.Number("font_size", h * 0.42, 6, 200));
    c.Font(face, size);
    const double cy = (h - 5) / 2.0 + 1;
    // The shadow copy sits 1 px right and 1.5 px down from the letters.
    c.CentredText(text, cx + 1, cy + 1.5);
    c.Source(p["shadow"].WithAlpha(0.55));
    cairo_fill(cr);
    c.CentredText(text, cx, cy);
    c.Source(ink);
    cairo_fill(cr);
}

void WidgetPainter::Pointer(const Recipe& recipe, Canvas& c) const {
    const Palette& p = palette_;
    cairo_t* cr = c.Cr();
    const std::string style = recipe.Choice(
        "style", "arrow",
        {"arrow", "round", "flat", "fan", "liner", "filbert", "pencil", "nib", "crayon"});
    const Colour handle = recipe.Hue("handle", "walnut");
    const Colour tip = recipe.Hue("tip", "rose");
    const Colour outline = p["ink"];
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 1.2);

    if (style == "arrow") {
        // The hot spot is the tip at the top-left pixel.
        cairo_move_to(cr, 0.5, 0.5);
        cairo_line_to(cr, 0.5, 23);
        cairo_line_to(cr, 6.5, 18);
        cairo_line_to(cr, 10.5, 27);
        cairo_line_to(cr, 14, 25.5);
        cairo_line_to(cr, 10, 17);
        cairo_line_to(cr, 17, 17);
        cairo_close_path(cr);
        // The fill fades from white at the tip to a slightly darker cream at 26 px, about the
        // arrow's full height.
        c.Linear(0, 0, 0, 26, {{0, p["white"]}, {1, p["cream"].Darker(0.08)}});
        cairo_fill_preserve(cr);
        c.Source(outline);
        cairo_stroke(cr);
        return;
    }

    // Every brush lies along the diagonal with its working end on the hot
    // spot: x runs from the tip (0) down to the end of the handle (~42).
    cairo_translate(cr, 0.5, 0.5);
    cairo_rotate(cr, M_PI / 4);
    // Fills with the given colour while keeping the path, then outlines the shape in ink. The
    // stroke uses up the path, so each shape builds a fresh one.
    auto draw = [&](const Colour& fill) {
        c.Source(fill);
        cairo_fill_preserve(cr);
        c.Source(outline);
        cairo_stroke(cr);
    };
    // ferrule marks where the brush head ends and the metal band starts, and each head below sets
    // it to its own length.
    double ferrule = 12;
    if (style == "round" || style == "liner") {
        // The head swells from a point at the tip to its full half-width at len: a liner is 15
        // long and 2.2 wide on each side, a round is 12 and 3.6.
        const double len = style == "liner" ? 15 : 12, half = style == "liner" ? 2.2 : 3.6;
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, len * 0.4, -half, len * 0.7, -half, len, -half);
        cairo_line_to(cr, len, half);
        cairo_curve_to(cr, len * 0.7, half, len * 0.4, half, 0, 0);
        ferrule = len;
    } else if (style == "flat") {
        cairo_rectangle(cr, 0, -4.5, 11, 9);
        ferrule = 11;
    } else if (style == "fan") {
        cairo_move_to(cr, 11, 0);
        // A sector of radius 11 centred 11 px along x, spanning 0.75 rad on either side of the
        // backward direction. Its arc touches the hot spot and it opens toward the handle.
        cairo_arc(cr, 11, 0, 11, M_PI - 0.75, M_PI + 0.75);
        cairo_close_path(cr);
        ferrule = 11;
    } else if (style == "filbert") {
        cairo_move_to(cr, 11, -4.2);
        cairo_curve_to(cr, 2, -4.2, -1, -2, 0, 0);
        cairo_curve_to(cr, -1, 2, 2, 4.2, 11, 4.2);
        cairo_close_path(cr);
        ferrule = 11;
    } else if (style == "pencil" || style == "crayon") {
        // Sharpened wood (or wax) cone with a coloured point.
        const double half = style == "pencil" ? 3.6 : 4.5;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 9, -half);
        cairo_line_to(cr, 9, half);
        cairo_close_path(cr);
        // A pencil gets a wood cone, a dark point, a 31 px body in the handle colour and a rose
        // cap from 36 to 41. A crayon takes its cone and point colours from tip and wraps its body
        // in a cream label from 15 to 33. Both return early, so neither gets the ferrule.
        draw(style == "pencil" ? p["parchment"] : tip.Lighter(0.15));
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 3.5, -half * 0.4);
        cairo_line_to(cr, 3.5, half * 0.4);
        cairo_close_path(cr);
        draw(style == "pencil" ? p["ink"] : tip.Darker(0.2));
        cairo_rectangle(cr, 9, -half, 31, half * 2);
        draw(style == "pencil" ? handle : tip);
        if (style == "crayon") {
            cairo_rectangle(cr, 15, -half, 18, half * 2);
            draw(p["cream"]);
        } else {
            cairo_rectangle(cr, 36, -half, 5, half * 2);
            draw(p["rose"]);
        }
        return;
    } else if (style == "nib") {
        // The nib is a tapering plate out to x 13, with a slit from 1 to 8 that ends in an ink
        // hole at 8.5. The 27 px handle follows directly, with no ferrule.
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 10, -4.5);
        cairo_line_to(cr, 13, -4.5);
        cairo_line_to(cr, 13, 4.5);
        cairo_line_to(cr, 10, 4.5);
        cairo_close_path(cr);
        draw(p["honey"].Lighter(0.2));
        cairo_move_to(cr, 1, 0);
        cairo_line_to(cr, 8, 0);
        c.Source(outline);
        cairo_stroke(cr);
        c.Ellipse(8.5, 0, 1.3, 1.3);
        draw(p["ink"]);
        ferrule = 13;
        cairo_rectangle(cr, ferrule, -3.5, 27, 7);
        draw(handle);
        return;
    }
    // The round, liner, flat, fan and filbert heads are still the current path at this point, and
    // are filled here with the tip colour.
    draw(tip);
    // Metal ferrule, then the handle tapering to a rounded end.
    cairo_rectangle(cr, ferrule, -3.2, 6, 6.4);
    draw(p["mist"].Darker(0.15));
    // The handle narrows from a half-width of 3.2 after the ferrule to 2.2 at x 38, then ends in a
    // half circle that reaches 40.2.
    const double start = ferrule + 6;
    cairo_move_to(cr, start, -3.2);
    cairo_line_to(cr, 38, -2.2);
    cairo_arc(cr, 38, 0, 2.2, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, start, 3.2);
    cairo_close_path(cr);
    draw(handle);
}

void WidgetPainter::Tile(const Canvas& c, double x, double y, double w, double h,
                         const Colour& face, const std::string& glyph, const Colour& ink,
                         cairo_font_face_t* font) const {
    cairo_t* cr = c.Cr();
    // The face has the same size as its shadow but sits 1 px left and 2 px up, with 6 px corners
    // on both.
    c.RoundedRect(x + 2, y + 3, w - 3, h - 4, 6);
    c.Source(palette_["shadow"].WithAlpha(0.3));
    cairo_fill(cr);
    c.RoundedRect(x + 1, y + 1, w - 3, h - 4, 6);
    // The gradient uses canvas coordinates from y to y + h, so it lines up with the tile wherever
    // the strip places it.
    c.Linear(0, y, 0, y + h, {{0, face.Lighter(0.2)}, {1, face.Darker(0.1)}});
    cairo_fill_preserve(cr);
    c.Source(palette_["walnut"]);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // An empty glyph leaves a bare tile, as in a letter strip's first cell.
    if (glyph.empty()) return;
    // Centred on the capital height, so letters with descenders sit on the
    // same baseline as the rest.
    c.Font(font, h * 0.55);
    cairo_text_extents_t capital, shape;
    cairo_text_extents(cr, "H", &capital);
    cairo_text_extents(cr, glyph.c_str(), &shape);
    // x_bearing corrects for glyphs whose ink starts right of the pen, and both centres are pulled
    // 1 px up and left.
    cairo_move_to(cr, x + w / 2 - 1 - shape.width / 2 - shape.x_bearing,
                  y + h / 2 - 1 - capital.height / 2 - capital.y_bearing);
    cairo_text_path(cr, glyph.c_str());
    c.Source(ink);
    cairo_fill(cr);
}

void WidgetPainter::Strip(const Recipe& recipe, Canvas& c) const {
    const Palette& p = palette_;
    cairo_t* cr = c.Cr();
    const std::string frames = recipe.Choice("frames", "letters", {"letters", "counter"});
    const double fw = recipe.FrameWidth(), fh = recipe.FrameHeight();
    const int count = recipe.Frames();
    // Letter tiles always use the bold serif face, and the recipe cannot change it.
    cairo_font_face_t* font = fonts_.Face("serif-bold");
    for (int i = 0; i < count; ++i) {
        const double x = i * fw;
        // Each frame is clipped to its own cell so that nothing spills into a neighbour, and the
        // restore lifts the clip for the next frame.
        cairo_save(cr);
        cairo_rectangle(cr, x, 0, fw, fh);
        cairo_clip(cr);
        // The letter index (i - 2) % 26 wraps past Z: frame 2 is A, frame 27 is Z and frame 28
        // starts again at A.
        if (frames == "letters") {
            // Frame 0 is an empty cell, 1 a hidden letter, then A to Z.
            if (i == 0)
                Tile(c, x, 0, fw, fh, p["parchment"].WithAlpha(0.55), "", p["ink"], font);
            else if (i == 1)
                Tile(c, x, 0, fw, fh, p["teal"], "?", p["cream"], font);
            else
                Tile(c, x, 0, fw, fh, p["cream"], std::string(1, char('A' + (i - 2) % 26)),
                     p["ink"], font);
        } else {
            // Frame i marks i of the count - 1 slots as used up.
            const int slots = std::max(1, count - 1);
            // With count 4 there are 3 slots in each frame: frame 0 shows none used and frame 3
            // shows all three, each used slot drawn rose with a white cross. A single frame still
            // gets one slot. The radius is 0.32 of the smaller of the slot width and the frame
            // height.
            const double step = fw / slots, r = std::min(step, fh) * 0.32;
            for (int s = 0; s < slots; ++s) {
                const double cx = x + step * (s + 0.5), cy = fh / 2;
                c.Ellipse(cx, cy, r, r);
                c.Source(s < i ? p["rose"] : p["cream"].WithAlpha(0.9));
                cairo_fill_preserve(cr);
                c.Source(p["walnut"]);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
                if (s < i) {
                    c.Source(p["white"]);
                    cairo_set_line_width(cr, 2.5);
                    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                    cairo_move_to(cr, cx - r * 0.45, cy - r * 0.45);
                    cairo_line_to(cr, cx + r * 0.45, cy + r * 0.45);
                    cairo_move_to(cr, cx + r * 0.45, cy - r * 0.45);
                    cairo_line_to(cr, cx - r * 0.45, cy + r * 0.45);
                    cairo_stroke(cr);
                }
            }
        }
        cairo_restore(cr);
    }
}
