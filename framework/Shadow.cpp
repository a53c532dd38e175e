/*
 * Holds a drop shadow's offset and alpha and passes them to text drawing or to the platform
 * colour. Apply turns drawing black at Alpha without moving anything, and Restore returns to
 * opaque white.
 */
#include "Shadow.h"

#include "Text.h"
#include "platform/Display.h"

std::shared_ptr<TShadow> TShadow::Create(float x, float y, float alpha) {
    auto s = std::make_shared<TShadow>();
    s->Init(x, y, alpha);
    return s;
}

void TShadow::Init(float x, float y, float alpha) {
    X = x;
    Y = y;
    Alpha = alpha;
}

void TShadow::ApplyToText() const {
    SetTextShadow(X, Y, Alpha);
}

void TShadow::Apply() const {
    platform::SetColor(0, 0, 0);
    platform::SetAlpha(Alpha);
}

void TShadow::Restore() {
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1.0f);
}
