#pragma once

#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QScrollArea;
class QToolButton;

// One row of toggle buttons, one per Subcategory, of which exactly one is pressed. The strip is as
// wide as its buttons plus 2 pixels and scrolls sideways with two small arrow buttons when it is
// wider than the window.
class SubcategoryBar : public QWidget {
    Q_OBJECT
  public:
    explicit SubcategoryBar(QWidget* parent = nullptr);

    // Makes the number of buttons equal the number of captions (surplus ones freed from the last
    // one down, missing ones added at the end) and sets their captions; pressed states are kept.
    void setCaptions(const QStringList& captions);
    int count() const;
    QAbstractButton* button(int index) const;
    QString caption(int index) const;
    // The first pressed button, or -1.
    int pressedIndex() const;
    void press(int index);
    int stripWidth() const;
    void setButtonFont(const QFont& font);
    void setBackground(const QColor& colour);

  signals:
    void buttonClicked(int index);
    void buttonRightClicked(int index);
    // The right mouse button on an empty part of the bar.
    void emptyRightClicked(const QPoint& globalPos);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void relayout();

    QScrollArea* m_scroll;
    QWidget* m_strip;
    QHBoxLayout* m_layout;
    QButtonGroup* m_group;
    QToolButton *m_left, *m_right;
    QFont m_font;
};
