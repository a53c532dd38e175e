#pragma once

#include "Sprite.h"

#include <memory>
#include <vector>

class TGameObjectList;

// A sprite that belongs to a list of game objects.
class TGameObject : public TSprite {
public:
    TGameObjectList* GameObjects = nullptr;

    static std::shared_ptr<TGameObject> Create(std::shared_ptr<TGameImage> image, float x, float y);
    void Move() override;
    // Removes the object from its list.
    void Kill() override;
};

// Game objects moved and drawn together.
class TGameObjectList {
public:
    std::vector<std::shared_ptr<TGameObject>> Objects;

    std::shared_ptr<TGameObject> AddNew(float x, float y, std::shared_ptr<TGameImage> image);
    void Draw();
    void Move();
    void Kill();
    void Remove(const TGameObject* object);
};
