#include "CableMarksUnit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "Dialogs.h"
#include "LineUnit.h"
#include "StatusHints.h"
#include "WindowFrame.h"

TCableMarksForm* CableMarksForm = nullptr;

namespace {

constexpr int RowHeight = 46;
constexpr int ClientWidth = 600;

}  // namespace

CableMarksReading ReadCableMarks(const std::array<QString, LineSectionCount>& texts)
{
    CableMarksReading reading;
    for (int n = 0; n < LineSectionCount; ++n) {
        const std::string mark = texts[n].trimmed().toStdString();
        const std::string refusal = CheckCableMark(mark);
        if (!refusal.empty()) {
            reading.message = QStringLiteral("Марка кабеля участка %1: %2.").arg(n + 1).arg(QString::fromStdString(refusal));
            reading.refused = n;
            return reading;
        }
        reading.marks[n] = mark;
    }
    return reading;
}

QString SectionSummary(const LineSection& section)
{
    if (FindSectionRow(section.Ff) == NoCoreRow && FindSectionRow(section.Fn) == NoCoreRow)
        return {};
    QString text = QString::fromStdString(section.KindPerform) + QStringLiteral(", ") +
                   QString::fromStdString(section.Stuff).toLower() + QStringLiteral(", ") +
                   QString::fromStdString(section.Ff) + QStringLiteral(" / ") + QString::fromStdString(section.Fn) +
                   QStringLiteral(" мм², ") + QString::fromStdString(section.Length) + QStringLiteral(" м");
    if (section.QuanPar != "нет")
        text += QStringLiteral(", n = ") + QString::fromStdString(section.QuanPar);
    return text;
}

TCableMarksForm::TCableMarksForm(QWidget* parent) : QDialog(parent)
{
    SetUpWindow(this, QStringLiteral("CableMarksForm"), QStringLiteral("Марки кабелей"), QStringLiteral("help 2.1.hlp"),
                40);
    PointLabel = new QLabel(this);
    PointLabel->setObjectName(QStringLiteral("PointLabel"));
    PointLabel->setGeometry(12, 10, ClientWidth - 24, 18);
    int y = 36;
    for (int n = 0; n < LineSectionCount; ++n, y += RowHeight) {
        const QString digit = QString(QChar(u'1' + n));
        SectionLabels[n] = new QLabel(this);
        SectionLabels[n]->setObjectName(QStringLiteral("Section%1Label").arg(digit));
        SectionLabels[n]->setGeometry(12, y, ClientWidth - 24, 16);
        MarkEdits[n] = new QLineEdit(this);
        MarkEdits[n]->setObjectName(QStringLiteral("Mark%1Edit").arg(digit));
        MarkEdits[n]->setGeometry(12, y + 18, ClientWidth - 24, 21);
        MarkEdits[n]->setMaxLength(int(CableMarkLengthLimit) * 2);
        MarkEdits[n]->setAccessibleName(QStringLiteral("Марка кабеля участка ") + digit);
        SetStatusHint(MarkEdits[n], QStringLiteral("Марка кабеля или провода участка, например ВВГнг-LS 3×2,5"));
    }
    y += 6;
    OKButton = new QPushButton(QStringLiteral("Да"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(ClientWidth / 2 - 92, y, 80, 25);
    OKButton->setDefault(true);
    CancelBitBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Отмена"), this);
    CancelBitBtn->setObjectName(QStringLiteral("CancelBitBtn"));
    CancelBitBtn->setAutoDefault(false);
    CancelBitBtn->setGeometry(ClientWidth / 2 + 12, y, 80, 25);
    setFixedSize(ClientWidth, y + 37);
    connect(OKButton, &QPushButton::clicked, this, &TCableMarksForm::OKButtonClick);
    connect(CancelBitBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TCableMarksForm::ShowPoint(const std::string& name, const PointRecord& record)
{
    PointLabel->setText(QStringLiteral("Точка «%1»").arg(QString::fromStdString(name)));
    for (int n = 0; n < LineSectionCount; ++n) {
        const QString summary = SectionSummary(record.network.Lines[n]);
        const QString caption = QStringLiteral("Участок %1: ").arg(n + 1);
        SectionLabels[n]->setText(caption + (summary.isEmpty() ? QStringLiteral("не задан") : summary));
        // A length typed with many digits may not fit: the whole text stays in the tooltip.
        const QString whole = SectionLabels[n]->text();
        SectionLabels[n]->setText(SectionLabels[n]->fontMetrics().elidedText(whole, Qt::ElideMiddle,
                                                                             SectionLabels[n]->width()));
        SectionLabels[n]->setToolTip(whole);
        MarkEdits[n]->setText(QString::fromStdString(record.cableMarks[n]));
        // A section out of the chain may keep a mark from before, so its field stays open while it has one.
        MarkEdits[n]->setEnabled(!summary.isEmpty() || !record.cableMarks[n].empty());
    }
    entered_ = record.cableMarks;
}

void TCableMarksForm::OKButtonClick()
{
    std::array<QString, LineSectionCount> texts;
    for (int n = 0; n < LineSectionCount; ++n)
        texts[n] = MarkEdits[n]->text();
    const CableMarksReading reading = ReadCableMarks(texts);
    if (reading.refused >= 0) {
        CurrentDialogs().Error(reading.message);
        MarkEdits[reading.refused]->setFocus();
        MarkEdits[reading.refused]->selectAll();
        return;
    }
    entered_ = reading.marks;
    accept();
}
