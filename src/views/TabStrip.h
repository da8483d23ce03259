#pragma once

#include <QFont>
#include <QPair>
#include <QWidget>

class QButtonGroup;
class QAbstractButton;
class QVBoxLayout;

// A tab strip whose tabs wrap onto as many rows as they need, above one content area that all
// tabs share (the subcategory bar and the grid).
class TabStrip : public QWidget {
    Q_OBJECT
  public:
    explicit TabStrip(QWidget* parent = nullptr);

    int addTab(const QString& caption);
    void clear();
    int count() const;
    QString caption(int index) const;
    QStringList captions() const;
    int currentIndex() const { return m_current; }
    // Selects a tab without emitting currentChanged (as a program change of the index).
    void setCurrentIndex(int index);
    QAbstractButton* tabButton(int index) const;
    QWidget* tabArea() const { return m_tabArea; }
    QVBoxLayout* contentLayout() const { return m_content; }

    // The fonts of the selected and the other tabs, and their text colours where the user chose one
    // (an invalid colour: the desktop's palette decides).
    void setTabFonts(const QFont& active, const QColor& activeColour, const QFont& inactive,
                     const QColor& inactiveColour);
    // The text and background colours a tab is drawn with: the selected tab as the palette's base
    // with its text, marked by the highlight along its top; the others as buttons.
    QPair<QColor, QColor> tabColours(int index) const;

  signals:
    // The user clicked another tab.
    void currentChanged(int index);
    // The right mouse button was pressed on the tab strip (not on the content).
    void rightClicked(const QPoint& globalPos);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void restyle();

    QWidget* m_tabArea;
    QButtonGroup* m_group;
    QVBoxLayout* m_content;
    int m_current = -1;
    QFont m_activeFont, m_inactiveFont;
    QColor m_activeColour, m_inactiveColour;
};
