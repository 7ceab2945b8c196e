// The modal editor of the default cable coefficient file (dlxs/自定义.ini): its percentages in an
// editable grid and a "保存" button. The cable price panel opens it and reloads itself from that
// file when it has closed. When the file is missing the editor says so and closes at once.
// GUI thread only.
#pragma once

#include <QDialog>

class GridControl;

class CableCoefficientPanel : public QDialog {
    Q_OBJECT
public:
    // Controls carry object names: "coefficientEditor" (the grid), "save".
    explicit CableCoefficientPanel(QWidget* parent);

    // The file being edited.
    QString File() const { return file_; }

private:
    void LoadCoefficientEditor();
    void SaveCoefficients();

    QString file_;
    GridControl* grid_ = nullptr;
};
