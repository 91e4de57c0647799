/*
 * Builds the statement builder's pages from the page specs and turns their fields into program
 * lines. The constructor inserts one page per spec in front of the RUN page, the loop and
 * conditional indices getting a page of condition sub-pages. Fields carry their number in the Tag
 * property, and Compose finds them through Field, on the page itself or on the current sub-page.
 * Button1pClick inserts the composed text before the selected line and moves both lists'
 * selection; EditLineInBuilder goes the other way, from a line back to its page and field texts.
 */
#include "program/statement_builder.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

#include "pages/flow_tab_widget.h"
#include "program/builder_pages.h"
#include "program/language.h"
#include "program/program_editing.h"
#include "program/statement_composer.h"

namespace tarvik {

namespace {

// The property that marks a page's fields: 1 and 2 for the fields, 0 for labels.
constexpr char kTag[] = "Tag";

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// A page with one field has no Tag 2 field, so its second text is empty.
std::string FieldText(const QComboBox* field) {
  return field ? field->currentText().toStdString() : std::string();
}

QLabel* MakeLabel(const std::string& text, QWidget* page) {
  auto* label = new QLabel(Q(text), page);
  label->setProperty(kTag, 0);
  return label;
}

}  // namespace

// Parented to PageControl2, so the builder lives as long as the tabs. Inserting at index i keeps
// each new page before the RUN page, so spec i becomes tab i.
StatementBuilder::StatementBuilder(QTabWidget* pageControl2, QListWidget* listBox1p,
                                   QListWidget* listBox1real, ProgramDocument& program)
    : QObject(pageControl2),
      PageControl2(pageControl2),
      ListBox1p(listBox1p),
      ListBox1real(listBox1real),
      program_(program) {
  const std::vector<BuilderPage>& pages = StatementPages();
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
    const QString name = QString("TabSheetBuilder%1").arg(i);
    QWidget* page =
        i == kLoopPage || i == kConditionalPage ? MakeBlockPage(i, name) : MakePage(pages[i], name);
    PageControl2->insertTab(i, page, Q(pages[i].caption));
  }
}

QWidget* StatementBuilder::MakePage(const BuilderPage& spec, const QString& name) {
  auto* page = new QWidget;
  page->setObjectName(name);
  auto* column = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  column->addLayout(row);
  for (const RowPart& part : spec.row) {
    // Row parts come in spec order; a part with Tag 0 is a label, any other names field tag-1 of
    // the spec, and a wide field gets stretch 1.
    if (part.tag == 0)
      row->addWidget(MakeLabel(part.label, page));
    else
      row->addWidget(MakeField(part.tag, spec, page), spec.fields[part.tag - 1].wide ? 1 : 0);
  }
  // The OK button at the right end of the row; a wide field's stretch takes the room.
  row->addStretch();
  auto* ok = new QPushButton("&OK", page);
  ok->setObjectName("ButtonOK");
  connect(ok, &QPushButton::clicked, this, &StatementBuilder::Button1pClick);
  row->addWidget(ok);
  if (!spec.help.empty()) {
    QStringList lines;
    for (const std::string& line : spec.help) lines << Q(line);
    QLabel* help = MakeLabel({}, page);
    help->setObjectName("LabelHelp");
    help->setText(lines.join('\n'));
    column->addWidget(help);
  }
  column->addStretch();
  return page;
}

QComboBox* StatementBuilder::MakeField(int tag, const BuilderPage& spec, QWidget* page) {
  // Tags are 1-based indices into spec.fields.
  const BuilderField& contents = spec.fields[tag - 1];
  auto* field = new QComboBox(page);
  field->setObjectName(QString("ComboBoxTag%1").arg(tag));
  field->setProperty(kTag, tag);
  field->setEditable(contents.editable);
  for (const std::string& item : contents.items) field->addItem(Q(item));
  if (contents.editable) {
    // Typed texts are statements' parts, not new items of the list, and no part may
    // make a line longer than the window shows at once.
    field->setInsertPolicy(QComboBox::NoInsert);
    field->lineEdit()->setMaxLength(kMaxLineChars);
    field->setEditText(Q(contents.start));
    // Key presses of an editable field reach its line edit, so both it and the combo box are
    // filtered and Enter is caught whichever has focus.
    field->lineEdit()->installEventFilter(this);
  } else {
    // A start text that is not an item gives index -1, no selection.
    field->setCurrentIndex(field->findText(Q(contents.start)));
  }
  field->installEventFilter(this);
  return field;
}

QWidget* StatementBuilder::MakeBlockPage(int kind, const QString& name) {
  auto* page = new QWidget;
  page->setObjectName(name);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* subPages = new FlowTabWidget(page);
  subPages->setObjectName(kind == kLoopPage ? "PageControl3" : "PageControl4");
  const std::vector<BuilderPage>& conditions = ConditionPages(kind);
  for (std::size_t i = 0; i < conditions.size(); ++i)
    subPages->addTab(
        MakePage(conditions[i], QString("%1Page%2").arg(subPages->objectName()).arg(i)),
        Q(conditions[i].caption));
  layout->addWidget(subPages);
  (kind == kLoopPage ? PageControl3 : PageControl4) = subPages;
  return page;
}

QComboBox* StatementBuilder::Field(QWidget* page, int tag) {
  // Direct children only: a block page's fields sit on its sub-pages, so Field must be called with
  // the sub-page itself. The first field with the tag wins.
  for (QComboBox* field : page->findChildren<QComboBox*>(Qt::FindDirectChildrenOnly))
    if (field->property(kTag).toInt() == tag) return field;
  return nullptr;
}

std::string StatementBuilder::Compose(int pageIndex) const {
  if (pageIndex < kLoopPage) {
    QWidget* page = PageControl2->widget(pageIndex);
    return ComposeStatement(pageIndex, FieldText(Field(page, 1)), FieldText(Field(page, 2)));
  }
  // Pages from kLoopPage on take their condition from the sub-page currently shown.
  const QTabWidget* subPages = pageIndex == kLoopPage ? PageControl3 : PageControl4;
  QWidget* page = subPages->currentWidget();
  return ComposeCondition(pageIndex, subPages->currentIndex(), FieldText(Field(page, 1)),
                          FieldText(Field(page, 2)));
}

// The line selected in the visible list is where the insertion goes; afterwards both
// lists select the line the next insertion goes before.
void StatementBuilder::Button1pClick() {
  // currentRow can outlive a cleared selection, so no selected item means -1. On the RUN page
  // nothing is inserted and the selection stays where it was.
  const int selected = ListBox1p->selectedItems().isEmpty() ? -1 : ListBox1p->currentRow();
  const int page = PageControl2->currentIndex();
  int next = selected;
  if (page >= 0 && page < kLoopPage)
    next = InsertProgramLine(program_, selected, Compose(page));
  else if (page == kLoopPage || page == kConditionalPage)
    next = InsertProgramBlock(program_, selected, page, Compose(page));
  ListBox1real->setCurrentRow(next, QItemSelectionModel::ClearAndSelect);
  ListBox1p->setCurrentRow(next, QItemSelectionModel::ClearAndSelect);
}

void StatementBuilder::EditLineInBuilder() {
  // With no current row the first line is taken; an empty list returns here.
  const int row = std::max(ListBox1p->currentRow(), 0);
  if (row >= ListBox1p->count()) return;
  const std::string key = BuilderLineKey(ListBox1p->item(row)->text().toStdString());
  std::vector<std::string> captions;
  for (int i = 0; i < PageControl2->count(); ++i)
    captions.push_back(PageControl2->tabText(i).toStdString());
  // Captions of all tabs take part, the RUN page's included; the first caption the key starts with
  // decides.
  const int index = FindBuilderPage(key, captions);
  if (index < 0) return;
  PageControl2->setCurrentIndex(index);
  // Only the statement pages have fields; the RUN page is just shown.
  if (index >= static_cast<int>(StatementPages().size())) return;
  const std::vector<std::string> words = FieldTextsFromLine(key, StatementPages()[index]);
  for (std::size_t i = 0; i < words.size(); ++i)
    FillField(Field(PageControl2->widget(index), static_cast<int>(i) + 1), words[i]);
}

// An editable field takes the word as its text; a list field selects the item equal to
// it regardless of case, or none.
void StatementBuilder::FillField(QComboBox* field, const std::string& word) {
  if (field->isEditable())
    field->setEditText(Q(word));
  else
    field->setCurrentIndex(field->findText(Q(word), Qt::MatchFixedString));
}

// Enter (character 13, from either Enter key) composes like "&OK"; other keys act as usual.
bool StatementBuilder::ComboBox3KeyPress(int key) {
  // Returning true keeps the field from also handling the Enter key.
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  Button1pClick();
  return true;
}

bool StatementBuilder::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && ComboBox3KeyPress(static_cast<QKeyEvent*>(event)->key()))
    return true;
  return QObject::eventFilter(watched, event);
}

}  // namespace tarvik
