// "Ventana Textos": a borderless editor that the document screens lay over the text column of
// their line grid, so that several text-only lines are typed as if into the grid. On OK its lines
// go to the main data module's LineasDevueltas, and the caller adds one document line for each.
#pragma once

#include <QDialog>
#include <QStringList>

class QTextEdit;

class THVENTANATEXTOS : public QDialog {
    Q_OBJECT
public:
    explicit THVENTANATEXTOS(QWidget* parent = nullptr);

    QTextEdit* RTextos;
    // The result, the main data module's hand-over list: emptied on creation, every line of
    // the editor appended on OK only.
    QStringList& LineasDevueltas;

    // The width of the window for a text column of AnchoTextoLV characters; a width below 10 is
    // taken as 40, and AnchoTextoLV keeps it.
    static int AnchoVentana(int& AnchoTextoLV);

    // Activation: the width from the shared column width.
    void FormActivate();
    // Escape in the editor: asks whether to keep the texts and closes with the answer.
    void RTextosEscape();
    // The editor's lines in order, empty ones included; none for an empty editor.
    QStringList Lineas() const;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
};
