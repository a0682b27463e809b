#pragma once
// Command capture in the main window: the Tools menu's "&Capture AutoCAD® Commands to Script" and
// the capture window it opens.

namespace tess {

class FeatureHost;
class frmMain;

void installCapture(FeatureHost &app, frmMain &window);

} // namespace tess
