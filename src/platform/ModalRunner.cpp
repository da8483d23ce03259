/*
 * Runs a dialog through QDialog::exec and returns its result code.
 */
#include "platform/ModalRunner.h"

#include <QDialog>

int QtModalRunner::run(QDialog& dialog) {
    return dialog.exec();
}
