// The dialog "Марки кабелей": the cable mark of each line section of one project point
// («ВВГнг-LS 3×2,5»), kept in the point's record and shown in the calculation note. The dialog
// only shows and reads the texts; the report window keeps them.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <string>

#include "PointRecord.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The marks as typed, trimmed, or the message of the first one refused with its field's name.
struct CableMarksReading {
    std::array<std::string, LineSectionCount> marks;
    QString message;
    int refused = -1;   // the section 0..5 refused, or -1
};
CableMarksReading ReadCableMarks(const std::array<QString, LineSectionCount>& texts);

// What a section is, for the row beside its field: "Кабель с ПВХ изоляцией, медь, 4 / 4 мм², 20 м",
// or empty when the section takes no part in the chain.
QString SectionSummary(const LineSection& section);

class TCableMarksForm : public QDialog {
    Q_OBJECT
public:
    explicit TCableMarksForm(QWidget* parent = nullptr);

    void ShowPoint(const std::string& name, const PointRecord& record);
    // The marks read when the user pressed "Да".
    const std::array<std::string, LineSectionCount>& EnteredMarks() const { return entered_; }

    QLabel* PointLabel = nullptr;
    std::array<QLabel*, LineSectionCount> SectionLabels{};   // Section1Label ...
    std::array<QLineEdit*, LineSectionCount> MarkEdits{};    // Mark1Edit ...
    QPushButton* OKButton = nullptr;
    QPushButton* CancelBitBtn = nullptr;

    void OKButtonClick();

private:
    std::array<std::string, LineSectionCount> entered_;
};

extern TCableMarksForm* CableMarksForm;
