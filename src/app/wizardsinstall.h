#pragma once
// The script creation wizards in the main window: the "&Wizards" menu entries, the Tools entry of
// the reset of AutoCAD's system variables, and the AutoCAD LT rule of the menu (SetMenus).

namespace tess {

class FeatureHost;
class TagManagers;
class frmMain;

// tags: what the title-block and layout wizards' "Configure &Tags" opens.
void installWizards(FeatureHost &app, frmMain &window, TagManagers &tags);

} // namespace tess
