// "Confección Menús Diarios": the dishes of today's set menu ticked family by family and saved as
// the articles' Visible flag, which the counter screens follow.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

class THCONFECCIONMENUS : public QDialog {
    Q_OBJECT
public:
    explicit THCONFECCIONMENUS(QWidget* parent = nullptr);

    // The opener's preset: the menu families, then the first family's dishes.
    Q_INVOKABLE void CargaFamiliasMenu();
    // The dishes of the family CSolapas shows.
    void CargaArticulosMenu();

    void FormCreate();
    void FBProcesarClick();
    void SPGrabarClick();
    void SPArribaClick();
    void SPAbajoClick();
    void SBPonTodosClick();
    void SBSacaTodosClick();

    QLabel* LCabecera = nullptr;
    QComboBox* CSolapas = nullptr;
    QListWidget* LArticulos = nullptr;
    // The CodigoArticulos of each line of LArticulos, at the same position.
    QStringList CodigosArticulos;
    QToolButton *SPArriba = nullptr, *SPAbajo = nullptr, *SPGrabar = nullptr;
    QPushButton *SBPonTodos = nullptr, *SBSacaTodos = nullptr, *FBProcesar = nullptr, *FBVolver = nullptr;

private:
    void MarcaTodos(bool Marca);
};
