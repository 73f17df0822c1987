// TEMPORARY: replaced by the real dialogs at merge.
#pragma once

#include <QWidget>

#include "keishin/distribution.h"
#include "store/dataset.h"

namespace qn::ui {

keishin::CompletedWorksDistribution::Outcome runDistributionDialog(
    QWidget* parent, keishin::CompletedWorksDistribution& dialog, store::WorkTypeRecord& works);

}  // namespace qn::ui
