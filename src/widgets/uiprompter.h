#pragma once
// The real message box behind the prompt seam.

#include "core/prompts.h"

namespace tess {

class UiPrompter final : public Prompter
{
public:
    int message(const QString &text, int style, const QString &title) override;
};

// Installs the real prompter and the real launcher (UiLauncher) for the running program.
void installUiSeams();

} // namespace tess
