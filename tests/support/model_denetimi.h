#pragma once
// Puts Qt's item model checker on a model for its whole life: every signal and answer of the model is
// checked against the rules of QAbstractItemModel, and a broken rule stops the test at once.

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>

namespace mirvelta::test {

inline void model_denetle(QAbstractItemModel& model) {
    // The checker is the model's child, so it goes with the model.
    new QAbstractItemModelTester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal, &model);
}

} // namespace mirvelta::test
