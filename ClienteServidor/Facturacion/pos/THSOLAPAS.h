// "Mantenimiento Solapas": the touch counter's tabs. The maintenance page keeps the list, its
// order, renames and removals; the selection page serves the article form as a picker of a tab or
// of a parent article.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/Solapas.h"

class QPushButton;
class QStackedWidget;
class QTableWidget;

class THSOLAPAS : public QDialog {
    Q_OBJECT
public:
    explicit THSOLAPAS(QWidget* parent = nullptr);

    // The main form's preset: the maintenance page with the list.
    Q_INVOKABLE void MuestraSolapas();
    // The article form's: the selection page, placed on the tab of the text it left (property
    // "Tag" 0: a tab name; 1: a parent article's code).
    Q_INVOKABLE void MuestraSeleccion();
    // On the selection page, the current tab's article of that description.
    Q_INVOKABLE void SituaArticulo(const QString& Denominacion);

    void CargaSolapas();
    void Nuevo();
    void Modificar();
    void Borrar();
    void Salida();
    void ValidaSolapa();
    void ValidaPadre();

    const std::vector<TSolapa>& FSolapas() const { return solapas_; }
    const std::vector<TArticuloSolapa>& XArticulos() const { return articulos_; }

    // The text prompt (the on-screen keyboard): false when cancelled.
    std::function<bool(const QString& Etiqueta, QString& Texto)> PideTexto;
    // The touch question; true on yes.
    std::function<bool(const QString& Texto)> Pregunta;

    QStackedWidget* PSolapas = nullptr;
    QWidget *TabSolapas = nullptr, *TabSeleccion = nullptr;
    QTableWidget *GSolapas = nullptr, *GSeleccionSolapas = nullptr, *GArticulos = nullptr;
    QPushButton *SBModificar = nullptr, *SBNuevo = nullptr, *SBSalida = nullptr, *SBArriba = nullptr,
                *SBAbajo = nullptr, *SBBorrar = nullptr;
    QPushButton *SBSolapaArriba = nullptr, *SBSolapaAbajo = nullptr, *SBArticuloArriba = nullptr,
                *SBArticuloAbajo = nullptr, *SBValidaSolapa = nullptr, *SBValidaPadre = nullptr,
                *SBCerrar = nullptr;

private:
    void PintaSolapas(int Fila);
    void CambiaSolapa();
    int Actual() const;

    std::vector<TSolapa> solapas_;
    std::vector<TArticuloSolapa> articulos_;
};
