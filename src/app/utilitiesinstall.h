#pragma once
// The file utilities in the main window: the two pick windows ("&QuickPick", "Quic&kQueue"), the
// Tools item "Combine &Text Files" and the electrical project prompt of the file list.

namespace tess {

class FeatureHost;
class frmMain;

void installUtilities(FeatureHost &app, frmMain &window);

} // namespace tess
