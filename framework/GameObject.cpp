/*
 * Keeps sprites in a list that moves and draws them together. Each object holds a raw back-pointer
 * to the list that owns it; AddNew sets it, and Kill on either the object or the list clears it.
 * Because the list moves a copy of its members, an object can drop out of the list while the list
 * is moving it.
 */
#include "GameObject.h"

#include <algorithm>

std::shared_ptr<TGameObject> TGameObject::Create(std::shared_ptr<TGameImage> image, float x,
                                                 float y) {
    auto go = std::make_shared<TGameObject>();
    go->SetImage(std::move(image));
    go->SetPosition(x, y);
    return go;
}

void TGameObject::Move() {
    TSprite::Move();
}

void TGameObject::Kill() {
    TSprite::Kill();
    // The back-pointer is cleared before Remove runs, so a second Kill finds no list and does
    // nothing.
    if (GameObjects) {
        TGameObjectList* list = GameObjects;
        GameObjects = nullptr;
        list->Remove(this);
    }
}

std::shared_ptr<TGameObject> TGameObjectList::AddNew(float x, float y,
                                                     std::shared_ptr<TGameImage> image) {
    auto go = TGameObject::Create(std::move(image), x, y);
    go->GameObjects = this;
    Objects.push_back(go);
    return go;
}

void TGameObjectList::Draw() {
    for (auto& go : Objects) go->Draw();
}

void TGameObjectList::Move() {
    // A copy, so an object may remove itself while moving.
    auto objects = Objects;
    for (auto& go : objects) go->Move();
}

void TGameObjectList::Kill() {
    // Objects still held elsewhere stop pointing at this list, so a later Kill on them leaves the
    // list alone.
    for (auto& go : Objects) go->GameObjects = nullptr;
    Objects.clear();
}

void TGameObjectList::Remove(const TGameObject* object) {
    Objects.erase(std::remove_if(Objects.begin(), Objects.end(),
                                 [object](const auto& go) { return go.get() == object; }),
                  Objects.end());
}
