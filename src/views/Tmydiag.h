#pragma once

#include <QDialog>

class QLineEdit;

// The one-line text prompt: a caption set by each caller, one edit box, "&Ok" and "&Cancel".
class Tmydiag : public QDialog {
    Q_OBJECT
  public:
    explicit Tmydiag(QWidget* parent = nullptr);
    void prepare(const QString& caption, const QString& text);
    QString text() const;
    QLineEdit* edit() const { return m_edit; }

  private:
    QLineEdit* m_edit;
};
