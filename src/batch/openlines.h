#pragma once
// The lines that open a drawing in the batch script, by load method and line form: as parts around the
// path (openLineForm), and compiled once per composition into bytes in the script's encoding
// (compileOpenForm). batchOpenLines (batchscriptwriter.h) writes them out as text. Internal to the
// batch-script writer.

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace tess {
struct BatchScriptInput;
}

namespace tess::batchwriter {

class ScriptOutput;

// The lines that open a drawing, each ended by CR LF: `before`, the path if `path`, then `after`.
struct OpenLine {
    OpenLine(QString b = {}, bool p = false, QString a = {}) : before(std::move(b)), path(p), after(std::move(a)) {}
    QString before;
    bool path;
    QString after;
};

// The open lines of the load method. normalForm: the drawing is there and writable. lockedSeen: a drawing
// of this composition already got the locked form of load method 3 (set when this one gets it).
std::vector<OpenLine> openLineForm(const BatchScriptInput &in, bool normalForm, bool &lockedSeen);

// The open lines of one form (normal or not, a locked drawing seen before or not), as literal bytes around
// the path.
struct OpenForm {
    std::vector<QByteArray> literals; // one more than the places of the path
    qsizetype chars = 0;
    bool lockedSeenAfter = false;
};

// The form encoded by `out`, unless a literal run of it cannot be encoded on its own (the general way then
// says so).
std::optional<OpenForm> compileOpenForm(const BatchScriptInput &in, bool normalForm, bool lockedSeen,
                                        ScriptOutput &out);

} // namespace tess::batchwriter
