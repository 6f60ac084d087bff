#pragma once

#include "diagram/TWQLinkCtrl.h"

// The link control as the editor hosts it: the link option dialog runs through
// the program's modal-run hook, so that tests can work it.
class EditorLinkCtrl : public TWQLinkCtrl {
    Q_OBJECT

public:
    using TWQLinkCtrl::TWQLinkCtrl;

protected:
    void ExecLinkOptions(TFormWQLinkOption &Form) override;
};
