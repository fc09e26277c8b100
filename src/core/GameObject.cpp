/*
 * Plays an effect only while sonido is exactly 1 and an audio service exists.
 */
#include "core/GameObject.h"

namespace dt {

void GameObject::playEffect(const std::string& name, int priority) const {
    if (G().sonido == 1 && platform().audio) platform().audio->play(name, priority);
}

}  // namespace dt
