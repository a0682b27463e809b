#pragma once
// The user and project tags in the main window: the user tag manager made hidden at start, the
// project tag manager on first use, their Tools menu items, the template loads reported in the
// status label, and "&Ok" of the user tag manager announced as settings applied.

namespace tess {

class FeatureHost;
class TagManagers;
class frmMain;

// The managers, owned by the window: made before the install steps that hand them to the windows
// that open them (the script editor, the table wizards, the META command "tags.template").
TagManagers *makeTagManagers(frmMain &window);
void installTags(FeatureHost &app, frmMain &window, TagManagers &managers);

} // namespace tess
