#pragma once
// The user-script subsystem in the main window: the "User Script" tab, the simple-mode script
// selector, the script facts the window reads, and the script's menu items.

namespace tess {

class FeatureHost;
class frmMain;
class SimpleScriptSelector;
class TagManagers;

// Returns the simple-mode script selector (owned by the window) for the composer. tags: what the
// script editor's tag buttons open.
SimpleScriptSelector *installScripts(FeatureHost &app, frmMain &window, TagManagers &tags);

} // namespace tess
