/*
 * Plays the clip through KelvoTools on a click, reading the sound switch anew each time.
 */
#include "toolkit/UI/SelectableSound.h"

#include "GUIManager/SoundManager.h"
#include "toolkit/Internal/KelvoTools.h"

void SelectableSound::OnPointerClick(engine::PointerEventData&) {
  const SoundManager* manager = SoundManager::instance();
  if (sound && manager && manager->SoundEnable) KelvoTools::PlaySound(sound, 1.f);
}
