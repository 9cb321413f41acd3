/*
 * Copies image settings one way, from target to myImage, once per call; later changes to target
 * wait for the next enable or call.
 */
#include "toolkit/UI/SyncImageWhenEnable.h"

#include "Engine/UI/UiImage.h"

void SyncImageWhenEnable::SyncImage() {
  if (!myImage) myImage = engine::WeakRef<engine::UiImage>(gameObject().GetComponent<engine::UiImage>());
  engine::UiImage* from = target.get();
  engine::UiImage* own = myImage.get();
  if (!from || !own) return;
  // An image that already matches is not set again.
  if (own->sprite() != from->sprite()) own->SetSprite(from->sprite());
  if (own->pixelsPerUnitMultiplier() != from->pixelsPerUnitMultiplier())
    own->SetPixelsPerUnitMultiplier(from->pixelsPerUnitMultiplier());
  if (syncRectSize) own->rectTransform().SetSizeDelta(from->rectTransform().sizeDelta());
}
