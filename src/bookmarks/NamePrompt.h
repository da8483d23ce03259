#pragma once

#include <QDialog>

class QLineEdit;

// The one-line text prompt: a caption set by each caller, one edit box, "&Ok" and "&Cancel".
class NamePrompt : public QDialog {
    Q_OBJECT
  public:
    explicit NamePrompt(QWidget* parent = nullptr);
    // maxLength is the width of the column the name goes into.
    void prepare(const QString& caption, const QString& text, int maxLength = 32767);
    QString text() const;
    QLineEdit* edit() const { return m_edit; }

  private:
    QLineEdit* m_edit;
};
