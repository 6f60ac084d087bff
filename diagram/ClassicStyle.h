#pragma once

class QAbstractScrollArea;

// Gives a scroll area and its scroll bars the classic style: its sunken frame and
// flat scroll bars match the table windows' 3D frames, and they paint in a
// fraction of the time of gradient scroll bars, which counts when one drag step
// repaints dozens of lists. Without that style the area keeps its own.
void useClassicStyle(QAbstractScrollArea *area);
