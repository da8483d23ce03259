#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class DialogHost;
class Store;
class NamePrompt;
struct Session;

// The add and edit dialog. It works on the current row of the Bookmark list, which the Add or Edit
// command has put into its append or edit state: Save posts the row, Cancel discards it.
class BookmarkDialog : public QDialog {
    Q_OBJECT
  public:
    static QString fillInMessage() {
        return QStringLiteral(
            "Bookmark can not be saved before filling in\r\r Category,Subcategory,Title and Content!");
    }

    BookmarkDialog(Store& store, Session& session, DialogHost& host, NamePrompt& prompt,
                   QWidget* parent = nullptr);

    // Prepares a showing for Add or Edit from the list's current row.
    void prepare(bool add);
    // Enables the Category and Subcategory lists and their buttons (off in the form-filling mode).
    void setPlacesEnabled(bool enabled);
    // Refills the Subcategory list for the selected Category; keeps the row's Subcategory when the
    // new Category has one of that name.
    void refillSubcategories(bool dropDown);

    bool saved() const { return m_saved; }
    bool newCategory() const { return m_newCategory; }
    bool moved() const { return m_moved; }

    QComboBox* categoryBox() const { return m_category; }
    QComboBox* subcategoryBox() const { return m_subcategory; }
    QComboBox* ratingBox() const { return m_rating; }
    QCheckBox* subscribeBox() const { return m_subscribe; }
    QCheckBox* markBox() const { return m_mark; }
    QLineEdit* titleEdit() const { return m_title; }
    QPlainTextEdit* contentEdit() const { return m_content; }
    QPlainTextEdit* descriptionEdit() const { return m_description; }
    QToolButton* addCategoryButton() const { return m_addCategory; }
    QToolButton* addSubcategoryButton() const { return m_addSubcategory; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }

    void save();
    void cancel();
    void addCategory();
    void addSubcategory();

  protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

  private:
    void writeRow();
    void editPopup(QPlainTextEdit* edit, const QPoint& pos);

    Store& m_store;
    Session& m_session;
    DialogHost& m_host;
    NamePrompt& m_prompt;
    QComboBox *m_category, *m_subcategory, *m_rating;
    QCheckBox *m_subscribe, *m_mark;
    QLineEdit* m_title;
    QPlainTextEdit *m_content, *m_description;
    QToolButton *m_addCategory, *m_addSubcategory;
    QPushButton *m_save, *m_cancel;

    int m_initialCount = 0;
    QString m_initialCategory, m_initialSubcategory;
    bool m_saved = false, m_newCategory = false, m_moved = false;
    bool m_filling = false;
};
