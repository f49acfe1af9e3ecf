#pragma once
// Which object a tap hits: the pointer goes to the topmost touchable volume or mesh collider under
// it, and a press holds its object only while the object can still be touched.
namespace engine {

class GameObject;
class World;

// The object the pointer touches at world (x, y): among active objects with an enabled touchable
// volume under the point, or an enabled touchable mesh collider that the ray along +z through the
// point hits, the one nearest the camera (smallest z: the object's for a volume, the hit's for a
// mesh), then highest draw order.
GameObject* pick(World& world, float x, float y);
// Whether a press on the object still counts: it has an enabled volume or mesh collider.
bool touchable(const GameObject& object);

}  // namespace engine
