#pragma once
// The pet screens as panels any scene can carry, each hidden under the
// scene's "UI Root":
//   PetPanel        the eleven pets (PetPanel/List/Pet<i>), the shown pet
//                   (PetPanel/Show/Pet<i>, its skill buttons Skill<n>), the
//                   bars (PetPanel/Bar0/Get, PetPanel/Bar1/Upgrade), the
//                   upgrade panels (PetPanel/Upgrade<i>/Buy, Close), Back
//   BuyPetsPanel    the draw (BuyPetsPanel/Draw/Buy, Video, Back) and its
//                   result (BuyPetsPanel/Result/Ok)
// In the menu their back buttons and the draw bar go through the menu's
// page stack ("MainButton"); elsewhere the pet panel carries its own draw
// panel and closes itself.
namespace engine {
class SceneObject;
}

namespace content {

engine::SceneObject* buildPetPanel(engine::SceneObject* uiRoot);
engine::SceneObject* buildBuyPetsPanel(engine::SceneObject* uiRoot);
// The chosen pet's figure and level in the menu's pet room.
void buildPetRoomDisplay(engine::SceneObject* room);

} // namespace content
