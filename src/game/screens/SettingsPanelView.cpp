#include "game/screens/SettingsPanelView.h"

namespace game {

bool SettingsPanelView::isPanelOpen = false;

}  // namespace game
