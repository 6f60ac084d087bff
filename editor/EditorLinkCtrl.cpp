/*
 * Runs the link option dialog through Prompts::execDialog instead of running it directly.
 */
#include "EditorLinkCtrl.h"

#include "diagram/TFormWQLinkOption.h"
#include "ui/Prompts.h"

void EditorLinkCtrl::ExecLinkOptions(TFormWQLinkOption &Form)
{
    Prompts::execDialog(&Form);
}
