#pragma once
// Create && RUN, the batch script in another location, the night run and the META commands in the
// main window: "Create && &RUN Batch Script", their menu items and the scan on request.

namespace tess {

class FeatureHost;
class BatchComposer;
class TagManagers;
class frmMain;

// composer: the one installed before; Create && RUN runs its composition. tags: where the META
// command "tags.template" loads its template.
void installCreateRun(FeatureHost &app, frmMain &window, BatchComposer *composer, TagManagers &tags);

} // namespace tess
