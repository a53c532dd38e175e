/*
 * Paints cartoon figures with cairo from a Recipe. ReadFigure turns the recipe's fields,
 * optionally prefixed "second_", into a Figure: colours, hair style, prop, head size and eye
 * midpoint. Head paints one whole figure for one expression word. Lids paints eyelids over the
 * same eye positions. Portrait draws a second figure behind the first. Blink, Faces and Tears draw
 * strips: each frame is clipped to its own rectangle and translated by i times the frame width, so
 * the figure coordinates are reused unchanged in every frame. Expressions come from the recipe or
 * from words in the picture name, and trailing digits pick a small variant.
 */
#include "FacePainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace {

// Hair styles accepted by Choice. Long, bob, tail, bun and curly get hair behind the head, and
// spiky gets spikes over the cap. Bald skips the cap. Short draws only the cap and fringe.
const std::vector<std::string> kStyles = {"long", "bob",   "short", "bun",
                                          "tail", "curly", "bald",  "spiky"};
// Props accepted by Choice. Head draws nothing for "none", and draws the book only when the body
// is drawn.
const std::vector<std::string> kProps = {"none", "book", "hat", "glasses", "beard", "beret"};

// Expression words as they appear in names, and the face each one means.
// Checked in order, so "eyeroll" is found before "roll" could match less.
const std::vector<std::pair<std::string, std::string>> kWords = {
    {"_mooda", "happy"},     {"_moodb", "smile"},    {"_moodc", "tired"},
    {"_moodd", "joy"},       {"happy", "happy"},     {"joy", "joy"},
    {"smile", "smile"},      {"adore", "adore"},     {"calm", "calm"},
    {"shock", "shock"},      {"what", "what"},       {"question", "what"},
    {"concern", "concern"},  {"worried", "concern"}, {"distress", "distress"},
    {"sympathy", "concern"}, {"sad", "sad"},         {"mad", "mad"},
    {"anoy", "mad"},         {"ponder", "ponder"},   {"shy", "shy"},
    {"pout", "pout"},        {"read", "read"},       {"sarcastic", "sarcastic"},
    {"serious", "serious"},  {"eyeroll", "eyeroll"}, {"listen", "listen"},
    {"looking", "looking"},  {"quiet", "quiet"},     {"tired", "tired"},
    {"neutral", "neutral"}};

// The trailing number of a name varies a face a little (tilt, mouth).
int VariantOf(const std::string& name) {
    // Drops the extension, or keeps the whole name when there is no dot, since rfind gives npos.
    // It then walks back over trailing digits. E.g. "anna_happy12.png" gives stem "anna_happy12"
    // and variant 12, and a name without trailing digits gives 0.
    const std::string stem = name.substr(0, name.rfind('.'));
    std::size_t end = stem.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(stem[end - 1]))) --end;
    return end == stem.size() ? 0 : std::atoi(stem.c_str() + end);
}

} // namespace

// Lowercases, then returns the face of the first kWords entry found anywhere in the name. E.g.
// "Anna_Sad2" becomes "anna_sad2"; no earlier word occurs in it, so "sad" wins. Names with no
// listed word give "neutral".
std::string FacePainter::ExpressionOf(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    for (const auto& [word, face] : kWords)
        if (lower.find(word) != std::string::npos) return face;
    return "neutral";
}

FacePainter::Figure FacePainter::ReadFigure(const Recipe& recipe, const std::string& prefix) {
    Figure f;
    // A prefixed figure exists only if its "eyes" field does. The unprefixed first figure is
    // always treated as present, so its eyes are required.
    f.present = prefix.empty() || recipe.Has(prefix + "eyes");
    if (!f.present) return f;
    f.skin = recipe.Hue(prefix + "skin", "peach");
    f.hair = recipe.Hue(prefix + "hair", "walnut");
    f.shirt = recipe.Hue(prefix + "shirt", "teal");
    f.eyes = recipe.Hue(prefix + "eye_colour", "ink");
    f.style = recipe.Choice(prefix + "hair_style", "short", kStyles);
    f.prop = recipe.Choice(prefix + "prop", "none", kProps);
    // Head size in pixels, R in Head and Lids; every shape scales from it.
    f.head = recipe.Number(prefix + "head", 48, 10, 300);
    const std::vector<std::string> eyes = recipe.Words(prefix + "eyes");
    if (eyes.size() != 2) recipe.Fail(prefix + "eyes", "expected [x, y] of the middle of the eyes");
    // atof gives 0 for a word that is not a number.
    f.x = std::atof(eyes[0].c_str());
    f.y = std::atof(eyes[1].c_str());
    return f;
}

void FacePainter::Head(const Canvas& c, const Figure& f, const std::string& expr, int variant,
                       bool body) const {
    const Palette& p = palette_;
    cairo_t* cr = c.Cr();
    // The head centre (hx, hy) sits 0.12 R below the eye midpoint. E.g. R = 48 with eyes at (100,
    // 80) gives a face ellipse centred at (100, 85.76) with radii 41.28 by 48.
    const double R = f.head, x = f.x, y = f.y, hx = x, hy = y + 0.12 * R;
    const Colour skinShade = f.skin.Darker(0.18);
    const Colour hairDark = f.hair.Darker(0.25);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

    // Hair that falls behind the head and shoulders.
    c.Source(f.hair);
    if (f.style == "long") {
        c.RoundedRect(hx - 1.05 * R, hy - 0.7 * R, 2.1 * R, 2.5 * R, R * 0.9);
        cairo_fill(cr);
    } else if (f.style == "bob") {
        c.RoundedRect(hx - 1.02 * R, hy - 0.8 * R, 2.04 * R, 1.75 * R, R * 0.8);
        cairo_fill(cr);
    } else if (f.style == "tail") {
        c.Ellipse(hx + 0.95 * R, hy + 0.3 * R, 0.3 * R, 0.85 * R);
        cairo_fill(cr);
    } else if (f.style == "bun") {
        c.Ellipse(hx, hy - 1.05 * R, 0.42 * R, 0.36 * R);
        cairo_fill(cr);
    } else if (f.style == "curly") {
        // Twelve circles on an arc from 0.95π to 2.05π. With cairo's y pointing down, the arc runs
        // over the top of the head. Every circle and the two side puffs join one path that is
        // filled once.
        for (int i = 0; i < 12; ++i) {
            const double a = M_PI * (0.95 + i / 11.0 * 1.1);
            c.Ellipse(hx + std::cos(a) * 0.98 * R, hy + std::sin(a) * 0.98 * R, 0.3 * R, 0.3 * R);
        }
        c.Ellipse(hx - 0.95 * R, hy + 0.35 * R, 0.3 * R, 0.4 * R);
        c.Ellipse(hx + 0.95 * R, hy + 0.35 * R, 0.3 * R, 0.4 * R);
        cairo_fill(cr);
    }

    if (body) {
        // Neck, then shoulders in the shirt colour down to the picture's
        // bottom edge (or two heads below the chin).
        const double top = hy + 0.9 * R, bottom = c.Height();
        c.Source(skinShade);
        cairo_rectangle(cr, hx - 0.26 * R, hy + 0.6 * R, 0.52 * R, 0.55 * R);
        cairo_fill(cr);
        cairo_move_to(cr, hx - 1.25 * R, bottom);
        cairo_curve_to(cr, hx - 1.25 * R, top + 0.25 * R, hx - 0.9 * R, top, hx - 0.3 * R, top);
        cairo_line_to(cr, hx + 0.3 * R, top);
        cairo_curve_to(cr, hx + 0.9 * R, top, hx + 1.25 * R, top + 0.25 * R, hx + 1.25 * R, bottom);
        cairo_close_path(cr);
        // A vertical gradient from the shoulder line, lighter, down to the bottom, darker.
        c.Linear(0, top, 0, bottom, {{0, f.shirt.Lighter(0.1)}, {1, f.shirt.Darker(0.2)}});
        cairo_fill(cr);
        // Collar.
        cairo_move_to(cr, hx - 0.32 * R, top);
        cairo_line_to(cr, hx, top + 0.35 * R);
        cairo_line_to(cr, hx + 0.32 * R, top);
        c.Source(f.shirt.Lighter(0.45));
        cairo_set_line_width(cr, std::max(1.5, R * 0.07));
        cairo_stroke(cr);
    }

    // A small tilt per variant, about the eyes so the blink strips still
    // fit: only the mouth and brows move, the eyes stay put.
    const double tilt = ((variant % 3) - 1) * 0.03 * R;

    // Face and ears.
    c.Source(f.skin);
    // Ears are filled before the face so the face ellipse covers their inner halves.
    c.Ellipse(hx - 0.86 * R, hy, 0.14 * R, 0.2 * R);
    c.Ellipse(hx + 0.86 * R, hy, 0.14 * R, 0.2 * R);
    cairo_fill(cr);
    c.Ellipse(hx, hy, 0.86 * R, R);
    // A horizontal gradient. fill_preserve keeps the ellipse path so it can be stroked as the
    // outline.
    c.Linear(hx - R, 0, hx + R, 0, {{0, f.skin.Lighter(0.08)}, {1, f.skin.Darker(0.06)}});
    cairo_fill_preserve(cr);
    c.Source(skinShade.Darker(0.2));
    cairo_set_line_width(cr, std::max(1.0, R * 0.03));
    cairo_stroke(cr);

    // Hair on top: a cap over the forehead with a fringe.
    if (f.style != "bald") {
        // The clip is an ellipse slightly larger than the face, so the cap follows the head's
        // outline. restore drops the clip before the spikes, which must stand outside it.
        cairo_save(cr);
        c.Ellipse(hx, hy, 0.95 * R, 1.08 * R);
        cairo_clip(cr);
        cairo_move_to(cr, hx - R, hy + 0.05 * R);
        // The fringe's control points use the eye line y rather than hy, so its lower edge sits
        // about 0.4 to 0.55 R above the eyes.
        cairo_curve_to(cr, hx - 0.9 * R, y - 0.55 * R, hx - 0.3 * R, y - 0.4 * R, hx - 0.1 * R,
                       y - 0.48 * R);
        cairo_curve_to(cr, hx + 0.2 * R, y - 0.36 * R, hx + 0.8 * R, y - 0.5 * R, hx + R,
                       hy + 0.05 * R);
        cairo_line_to(cr, hx + R, hy - 1.2 * R);
        cairo_line_to(cr, hx - R, hy - 1.2 * R);
        cairo_close_path(cr);
        c.Source(f.hair);
        cairo_fill(cr);
        cairo_restore(cr);
        if (f.style == "spiky") {
            c.Source(f.hair);
            for (int i = 0; i < 5; ++i) {
                const double sx = hx - 0.7 * R + i * 0.35 * R, sy = hy - 0.85 * R;
                cairo_move_to(cr, sx - 0.2 * R, sy + 0.1 * R);
                cairo_line_to(cr, sx + 0.05 * R, sy - 0.42 * R);
                cairo_line_to(cr, sx + 0.25 * R, sy + 0.1 * R);
            }
            cairo_fill(cr);
        }
        // A sheen line across the hair.
        cairo_move_to(cr, hx - 0.5 * R, hy - 0.72 * R);
        cairo_curve_to(cr, hx - 0.2 * R, hy - 0.85 * R, hx + 0.2 * R, hy - 0.85 * R, hx + 0.45 * R,
                       hy - 0.72 * R);
        c.Source(f.hair.Lighter(0.3).WithAlpha(0.7));
        cairo_set_line_width(cr, R * 0.06);
        cairo_stroke(cr);
    }

    const bool blush = expr == "happy" || expr == "adore" || expr == "shy" || expr == "joy";
    if (blush) {
        // Happy and joy blush more faintly (alpha 0.3) than adore and shy (0.5).
        c.Source(p["rose"].WithAlpha(expr == "happy" || expr == "joy" ? 0.3 : 0.5));
        c.Ellipse(x - 0.5 * R, y + 0.3 * R, 0.16 * R, 0.09 * R);
        c.Ellipse(x + 0.5 * R, y + 0.3 * R, 0.16 * R, 0.09 * R);
        cairo_fill(cr);
    }

    // Eyes: whites, iris and pupil looking where the expression looks.
    double lookX = 0, lookY = 0, pupil = 1;
    // lookX and lookY run about -1 to 1 and shift the iris by up to 0.05 R and 0.06 R. "looking"
    // glances right on odd variants and left on even ones.
    if (expr == "ponder") lookX = 0.5, lookY = -0.55;
    if (expr == "eyeroll") lookY = -0.75;
    if (expr == "read" || expr == "quiet") lookY = 0.55;
    if (expr == "shy") lookX = -0.5, lookY = 0.45;
    if (expr == "looking") lookX = variant % 2 ? 0.6 : -0.6;
    if (expr == "shock") pupil = 0.7;
    if (expr == "adore") pupil = 1.25;
    for (int side = -1; side <= 1; side += 2) {
        const double ex = x + side * 0.36 * R;
        // Joy's arcs span 1.15π to 1.85π, the upper half of a circle in cairo's downward y.
        // continue skips the whites, iris and lash line.
        if (expr == "joy") {
            // Eyes shut in delight: two arcs bowed upwards, so the face
            // needs no blink strip.
            cairo_arc(cr, ex, y + 0.06 * R, 0.13 * R, M_PI * 1.15, M_PI * 1.85);
            c.Source(p["ink"]);
            cairo_set_line_width(cr, std::max(2.0, R * 0.06));
            cairo_stroke(cr);
            continue;
        }
        c.Ellipse(ex, y, 0.15 * R, 0.17 * R);
        c.Source(p["white"]);
        cairo_fill_preserve(cr);
        c.Source(p["ink"]);
        cairo_set_line_width(cr, std::max(1.0, R * 0.025));
        cairo_stroke(cr);
        // With R = 48 and lookY = -0.75 for eyeroll, the iris rises by 2.16 px.
        const double ix = ex + lookX * 0.05 * R, iy = y + lookY * 0.06 * R;
        c.Ellipse(ix, iy, 0.1 * R * pupil, 0.11 * R * pupil);
        c.Source(f.eyes);
        cairo_fill(cr);
        c.Ellipse(ix, iy, 0.05 * R * pupil, 0.055 * R * pupil);
        c.Source(p["shadow"]);
        cairo_fill(cr);
        c.Ellipse(ix - 0.035 * R, iy - 0.04 * R, 0.025 * R, 0.025 * R);
        c.Source(p["white"]);
        cairo_fill(cr);
        // Upper lash line.
        cairo_arc(cr, ex, y + 0.03 * R, 0.17 * R, M_PI * 1.1, M_PI * 1.9);
        c.Source(p["ink"]);
        cairo_set_line_width(cr, std::max(1.5, R * 0.045));
        cairo_stroke(cr);
    }
    // Tired reuses Lids at 0.45 shut, then adds plum arcs from 0.2π to 0.8π under each eye.
    if (expr == "tired") {
        // Heavy lids and shadows under the eyes.
        Lids(c, f, 0.45);
        c.Source(p["plum"].WithAlpha(0.3));
        for (int side = -1; side <= 1; side += 2) {
            cairo_arc(cr, x + side * 0.36 * R, y + 0.1 * R, 0.15 * R, M_PI * 0.2, M_PI * 0.8);
            cairo_set_line_width(cr, R * 0.035);
            cairo_stroke(cr);
        }
    }
    // The lens frames are centred on the eyes at ±0.36 R, the same offsets Head and Lids use.
    if (f.prop == "glasses") {
        c.Source(p["ink"]);
        cairo_set_line_width(cr, std::max(1.5, R * 0.04));
        for (int side = -1; side <= 1; side += 2) {
            c.RoundedRect(x + side * 0.36 * R - 0.22 * R, y - 0.2 * R, 0.44 * R, 0.38 * R, 0.1 * R);
            cairo_stroke(cr);
        }
        cairo_move_to(cr, x - 0.14 * R, y - 0.04 * R);
        cairo_line_to(cr, x + 0.14 * R, y - 0.04 * R);
        cairo_stroke(cr);
    }

    // Brows: the inner ends rise for worry, drop for anger.
    double inner = 0, lift = 0;
    if (expr == "concern" || expr == "sad" || expr == "distress" || expr == "shy") inner = -1;
    if (expr == "mad" || expr == "serious" || expr == "pout") inner = 1;
    if (expr == "mad") inner = 1.6;
    if (expr == "shock" || expr == "what") lift = -0.12;
    if (expr == "happy" || expr == "adore" || expr == "joy") lift = -0.05;
    c.Source(f.hair.Darker(0.35));
    cairo_set_line_width(cr, std::max(2.0, R * 0.07));
    for (int side = -1; side <= 1; side += 2) {
        const double bx = x + side * 0.36 * R, by = y - 0.32 * R + lift * R;
        double raise = 0;
        // Only the right brow (side 1) rises for sarcastic and what, giving one raised brow.
        if ((expr == "sarcastic" || expr == "what") && side == 1) raise = -0.1 * R;
        cairo_move_to(cr, bx - side * 0.16 * R, by + inner * 0.06 * R + raise);
        cairo_line_to(cr, bx + side * 0.16 * R, by - inner * 0.03 * R + raise + tilt * side);
        cairo_stroke(cr);
    }

    // Nose.
    cairo_move_to(cr, x - 0.03 * R, y + 0.2 * R);
    cairo_line_to(cr, x + 0.03 * R, y + 0.3 * R);
    c.Source(skinShade.Darker(0.15));
    cairo_set_line_width(cr, std::max(1.0, R * 0.035));
    cairo_stroke(cr);

    // Mouth.
    const double my = y + 0.52 * R, mw = 0.2 * R * (1 + (variant % 2) * 0.15);
    c.Source(p["rust"].Darker(0.35));
    cairo_set_line_width(cr, std::max(1.5, R * 0.045));
    // The open smile is a closed curve filled dark, with a rose tongue ellipse inside it.
    if (expr == "happy" || expr == "adore" || expr == "joy") {
        // An open smile; joy laughs wider and deeper.
        const bool joy = expr == "joy";
        const double spread = joy ? 1.4 : 1.2, bow = joy ? 1.1 : 1, corner = joy ? 0.06 : 0.04;
        const double depth = joy ? 0.36 : 0.26;
        cairo_move_to(cr, x - mw * spread, my - corner * R);
        cairo_curve_to(cr, x - mw * bow, my + depth * R, x + mw * bow, my + depth * R,
                       x + mw * spread, my - corner * R);
        cairo_close_path(cr);
        c.Source(p["rust"].Darker(0.3));
        cairo_fill(cr);
        c.Source(p["rose"]);
        c.Ellipse(x, my + (joy ? 0.16 : 0.11) * R, mw * (joy ? 0.6 : 0.5), (joy ? 0.07 : 0.05) * R);
        cairo_fill(cr);
    } else if (expr == "shock") {
        c.Ellipse(x, my + 0.04 * R, 0.09 * R, 0.13 * R);
        cairo_fill(cr);
    } else if (expr == "what" || expr == "pout") {
        c.Ellipse(x + (expr == "pout" ? 0.03 * R : 0), my, 0.06 * R, 0.05 * R);
        cairo_fill(cr);
    } else if (expr == "sarcastic") {
        cairo_move_to(cr, x - mw, my);
        cairo_curve_to(cr, x, my + 0.03 * R, x + mw * 0.6, my, x + mw * 1.1, my - 0.09 * R);
        cairo_stroke(cr);
    } else if (expr == "distress") {
        cairo_move_to(cr, x - mw, my + 0.04 * R);
        cairo_curve_to(cr, x - mw * 0.5, my - 0.06 * R, x - mw * 0.2, my + 0.06 * R, x,
                       my - 0.01 * R);
        cairo_curve_to(cr, x + mw * 0.2, my - 0.08 * R, x + mw * 0.6, my + 0.05 * R, x + mw,
                       my + 0.04 * R);
        cairo_stroke(cr);
    } else {
        // A curve whose bend goes from a smile to a frown.
        double bend = 0.02;
        // Positive bend pulls the middle down in cairo's y, giving a smile, and negative gives a
        // frown. Unlisted expressions keep 0.02. The ends shift by ±tilt so variants slope the
        // mouth, and ponder moves it 0.08 R to the right.
        if (expr == "smile" || expr == "listen" || expr == "shy") bend = 0.12;
        if (expr == "calm" || expr == "neutral") bend = 0.07;
        if (expr == "sad" || expr == "mad") bend = -0.1;
        if (expr == "concern") bend = -0.05;
        if (expr == "ponder") bend = -0.02;
        const double off = expr == "ponder" ? 0.08 * R : 0;
        cairo_move_to(cr, x - mw + off, my + tilt);
        cairo_curve_to(cr, x - mw * 0.4 + off, my + bend * R, x + mw * 0.4 + off, my + bend * R,
                       x + mw + off, my - tilt);
        cairo_stroke(cr);
    }
    // The tear is left out under a beard, which would cover it.
    if (expr == "sad" && f.prop != "beard") {
        // One tear.
        c.Source(p["sky"].Lighter(0.2));
        const double tx = x - 0.42 * R, ty = y + 0.25 * R;
        cairo_move_to(cr, tx, ty - 0.07 * R);
        cairo_curve_to(cr, tx + 0.07 * R, ty + 0.03 * R, tx + 0.05 * R, ty + 0.1 * R, tx,
                       ty + 0.1 * R);
        cairo_curve_to(cr, tx - 0.05 * R, ty + 0.1 * R, tx - 0.07 * R, ty + 0.03 * R, tx,
                       ty - 0.07 * R);
        cairo_fill(cr);
    }

    // Props come last so they lie over hair, face and mouth.
    if (f.prop == "beard") {
        cairo_move_to(cr, hx - 0.8 * R, hy + 0.2 * R);
        cairo_curve_to(cr, hx - 0.7 * R, hy + 1.2 * R, hx + 0.7 * R, hy + 1.2 * R, hx + 0.8 * R,
                       hy + 0.2 * R);
        cairo_curve_to(cr, hx + 0.5 * R, hy + 0.55 * R, hx - 0.5 * R, hy + 0.55 * R, hx - 0.8 * R,
                       hy + 0.2 * R);
        c.Source(f.hair.Mix(p["mist"], 0.3));
        cairo_fill(cr);
    } else if (f.prop == "hat") {
        c.Source(hairDark.Mix(p["plum"], 0.5));
        c.Ellipse(hx, hy - 0.72 * R, 1.25 * R, 0.2 * R);
        cairo_fill(cr);
        c.RoundedRect(hx - 0.7 * R, hy - 1.35 * R, 1.4 * R, 0.7 * R, 0.2 * R);
        cairo_fill(cr);
        c.Source(p["marigold"]);
        cairo_rectangle(cr, hx - 0.7 * R, hy - 0.86 * R, 1.4 * R, 0.12 * R);
        cairo_fill(cr);
    } else if (f.prop == "beret") {
        c.Source(p["rose"].Darker(0.2));
        c.Ellipse(hx - 0.15 * R, hy - 0.85 * R, 0.9 * R, 0.3 * R);
        cairo_fill(cr);
    } else if (f.prop == "book" && body) {
        // A book held up in front of the chest.
        const double bx = hx - 0.9 * R, by = hy + 1.35 * R;
        c.Source(p["plum"]);
        c.RoundedRect(bx, by, 1.8 * R, 1.1 * R, 0.06 * R);
        cairo_fill(cr);
        c.Source(p["parchment"]);
        cairo_rectangle(cr, bx + 0.08 * R, by + 0.08 * R, 1.64 * R, 0.94 * R);
        cairo_fill(cr);
        cairo_move_to(cr, hx, by + 0.05 * R);
        cairo_line_to(cr, hx, by + 1.05 * R);
        c.Source(p["walnut"]);
        cairo_set_line_width(cr, std::max(1.0, R * 0.03));
        cairo_stroke(cr);
        c.Source(f.skin);
        c.Ellipse(bx + 0.05 * R, by + 0.6 * R, 0.16 * R, 0.2 * R);
        c.Ellipse(bx + 1.75 * R, by + 0.6 * R, 0.16 * R, 0.2 * R);
        cairo_fill(cr);
    }
}

// closed is the fraction of each eye's height covered from the top, where 0 is open and 1 is shut.
// The lid ellipse is 1.5 px larger than the eye white so it also hides the outline. E.g. R = 48
// and closed = 0.45 give ry = 9.66, so the lid edge falls 0.97 px above the eye centre.
void FacePainter::Lids(const Canvas& c, const Figure& f, double closed) const {
    cairo_t* cr = c.Cr();
    const double R = f.head;
    for (int side = -1; side <= 1; side += 2) {
        const double ex = f.x + side * 0.36 * R, rx = 0.15 * R + 1.5, ry = 0.17 * R + 1.5;
        // The clip keeps the lid rectangle inside the eye, and restore releases it before the lash
        // line is stroked.
        cairo_save(cr);
        c.Ellipse(ex, f.y, rx, ry);
        cairo_clip(cr);
        const double edge = f.y - ry + 2 * ry * closed;
        cairo_rectangle(cr, ex - rx - 1, f.y - ry - 1, 2 * rx + 2, edge - (f.y - ry) + 1);
        c.Source(f.skin.Darker(0.05));
        cairo_fill(cr);
        cairo_restore(cr);
        // The lash line along the lid's edge, curving down when shut.
        const double half = std::sqrt(std::max(0.0, 1 - std::pow((edge - f.y) / ry, 2))) * rx;
        cairo_move_to(cr, ex - std::max(half, rx * 0.8), edge);
        cairo_curve_to(cr, ex - half * 0.4, edge + 0.04 * R * closed, ex + half * 0.4,
                       edge + 0.04 * R * closed, ex + std::max(half, rx * 0.8), edge);
        c.Source(palette_["ink"]);
        cairo_set_line_width(cr, std::max(1.5, R * 0.045));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// Names with "_TypeB" lighten the first figure's shirt, and names with "_TypeC" mix it with plum.
// An "expression" field overrides the one taken from the name. The second figure is drawn first,
// with variant + 1, so it lies behind the first and tilts differently.
void FacePainter::Portrait(const Recipe& recipe, Canvas& c) const {
    Figure first = ReadFigure(recipe, "");
    const Figure second = ReadFigure(recipe, "second_");
    // The heroine's dress types: B a lighter cut, C a deeper one.
    if (recipe.Name().find("_TypeB") != std::string::npos) first.shirt = first.shirt.Lighter(0.3);
    if (recipe.Name().find("_TypeC") != std::string::npos)
        first.shirt = first.shirt.Mix(palette_["plum"], 0.35);
    const std::string expr = recipe.Text("expression", ExpressionOf(recipe.Name()));
    const std::string secondExpr = recipe.Text("second_expression", "neutral");
    const int variant = VariantOf(recipe.Name());
    const bool body = recipe.Flag("body", true);
    // The second figure stands behind the first.
    if (second.present) Head(c, second, secondExpr, variant + 1, body);
    Head(c, first, expr, variant, body);
}

namespace {

// Fields a shared preset may carry that only portraits draw; strips
// accept them so one preset serves both.
void IgnorePortraitFields(const Recipe& recipe) {
    recipe.Flag("body", true);
    recipe.Text("expression", "");
    recipe.Text("second_expression", "");
}

} // namespace

void FacePainter::Blink(const Recipe& recipe, Canvas& c) const {
    // The fields are read and the results dropped.
    IgnorePortraitFields(recipe);
    const std::string which = recipe.Choice("figure", "first", {"first", "second"});
    const Figure first = ReadFigure(recipe, "");
    // Both figures are read even when only one is drawn, so the second figure's fields are taken
    // up either way.
    const Figure second = ReadFigure(recipe, "second_");
    const Figure& f = which == "first" ? first : second;
    if (!f.present) recipe.Fail("figure", "the recipe has no second figure");
    const double fw = recipe.FrameWidth(), fh = recipe.FrameHeight();
    // Both share the portrait's top-left corner, so the eyes must lie
    // inside one frame.
    if (f.x + 0.55 * f.head > fw || f.y + 0.2 * f.head > fh || f.x < 0.55 * f.head ||
        f.y < 0.2 * f.head)
        recipe.Fail("eyes", "the eyes do not fit inside one frame of the strip");
    const int frames = recipe.Frames();
    for (int i = 0; i < frames; ++i) {
        // Half shut, shut, half shut for a three-frame pass.
        const double mid = (frames - 1) / 2.0;
        // For three frames mid is 1, giving 0.55, 1 and 0.55. For five frames the result is 0.4,
        // 0.7, 1, 0.7 and 0.4. A single frame is fully shut.
        const double closed = frames == 1 ? 1 : 1 - std::abs(i - mid) / (mid + 1) * 0.9;
        cairo_save(c.Cr());
        // Each frame is clipped to its cell, then translated so Lids draws at the portrait's
        // coordinates.
        cairo_rectangle(c.Cr(), i * fw, 0, fw, fh);
        cairo_clip(c.Cr());
        cairo_translate(c.Cr(), i * fw, 0);
        Lids(c, f, closed);
        cairo_restore(c.Cr());
    }
}

void FacePainter::Faces(const Recipe& recipe, Canvas& c) const {
    const Figure f = ReadFigure(recipe, "");
    const std::vector<std::string> expressions = recipe.Words("expressions");
    // There must be exactly one expression per frame. The frame index also serves as the variant,
    // so tilt and mouth width cycle along the strip.
    if (static_cast<int>(expressions.size()) != recipe.Frames())
        recipe.Fail("expressions",
                    "one expression per frame is needed (" + std::to_string(recipe.Frames()) + ")");
    for (int i = 0; i < recipe.Frames(); ++i) {
        cairo_save(c.Cr());
        cairo_rectangle(c.Cr(), i * recipe.FrameWidth(), 0, recipe.FrameWidth(),
                        recipe.FrameHeight());
        cairo_clip(c.Cr());
        cairo_translate(c.Cr(), i * recipe.FrameWidth(), 0);
        Head(c, f, expressions[i], i, true);
        cairo_restore(c.Cr());
    }
}

void FacePainter::Tears(const Recipe& recipe, Canvas& c) const {
    IgnorePortraitFields(recipe);
    // The second figure is read only so its fields are accepted, and the result is discarded.
    ReadFigure(recipe, "second_");
    const Figure f = ReadFigure(recipe, "");
    const bool twitch = recipe.Flag("twitch", false);
    cairo_t* cr = c.Cr();
    const double R = f.head;
    for (int i = 0; i < recipe.Frames(); ++i) {
        cairo_save(cr);
        cairo_rectangle(cr, i * recipe.FrameWidth(), 0, recipe.FrameWidth(), recipe.FrameHeight());
        cairo_clip(cr);
        cairo_translate(cr, i * recipe.FrameWidth(), 0);
        // Twitch frames are all drawn the same way.
        if (twitch) {
            // A sweat drop by the temple and two twitch marks.
            const double sx = f.x + 0.75 * R, sy = f.y - 0.4 * R;
            cairo_move_to(cr, sx, sy - 0.15 * R);
            cairo_curve_to(cr, sx + 0.1 * R, sy, sx + 0.08 * R, sy + 0.12 * R, sx, sy + 0.12 * R);
            cairo_curve_to(cr, sx - 0.08 * R, sy + 0.12 * R, sx - 0.1 * R, sy, sx, sy - 0.15 * R);
            c.Source(palette_["sky"].Lighter(0.3));
            cairo_fill_preserve(cr);
            c.Source(palette_["teal"]);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            cairo_move_to(cr, f.x - 0.8 * R, f.y - 0.7 * R);
            cairo_line_to(cr, f.x - 0.65 * R, f.y - 0.6 * R);
            cairo_move_to(cr, f.x - 0.9 * R, f.y - 0.55 * R);
            cairo_line_to(cr, f.x - 0.72 * R, f.y - 0.5 * R);
            c.Source(palette_["rust"]);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        } else {
            // Drops run down both cheeks, a little further each frame.
            const double run = (i % recipe.Frames()) / double(std::max(1, recipe.Frames() - 1));
            for (int side = -1; side <= 1; side += 2) {
                const double tx = f.x + side * 0.4 * R;
                for (int d = 0; d < 2; ++d) {
                    const double ty = f.y + 0.2 * R + std::fmod(run + d * 0.5, 1.0) * 0.55 * R;
                    cairo_move_to(cr, tx, ty - 0.08 * R);
                    cairo_curve_to(cr, tx + 0.06 * R, ty + 0.02 * R, tx + 0.05 * R, ty + 0.07 * R,
                                   tx, ty + 0.07 * R);
                    cairo_curve_to(cr, tx - 0.05 * R, ty + 0.07 * R, tx - 0.06 * R, ty + 0.02 * R,
                                   tx, ty - 0.08 * R);
                    c.Source(palette_["sky"].Lighter(0.25).WithAlpha(0.9));
                    cairo_fill(cr);
                }
            }
        }
        cairo_restore(cr);
    }
}
