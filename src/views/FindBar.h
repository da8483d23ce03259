#pragma once

#include <QWidget>

class QLineEdit;

// The bar under the grid that finds as the user types: each change of its text asks for the
// Bookmarks that hold it; Escape (or its close button) closes it.
class FindBar : public QWidget {
    Q_OBJECT
  public:
    explicit FindBar(QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }
    // Shows the bar with this text (the first letters typed into the grid) and the cursor after it.
    void open(const QString& text = QString());

  signals:
    void textChanged(const QString& text);
    // Return or Down: the user goes on to the rows found.
    void toRows();
    void closed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QLineEdit* m_edit;
};
