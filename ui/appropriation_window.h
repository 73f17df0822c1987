// TEMPORARY: replaced by the real dialogs at merge.
#pragma once

#include <QWidget>

#include "journal/appropriation_session.h"

namespace qn::ui {

bool runAppropriationWindow(QWidget* parent, journal::AppropriationSession& session);

}  // namespace qn::ui
