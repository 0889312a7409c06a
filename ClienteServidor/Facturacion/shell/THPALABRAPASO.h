// The login dialog: the user picked from a list and the password typed (page TabPalabraPaso), or
// the key that guards the daily ticket closing (page TabControlAcceso). Its rules are in
// ReglasLogin; the loops that run it are in Login.
#pragma once

#include <QDialog>
#include <QList>
#include <optional>

#include "ClienteServidor/Facturacion/shell/Login.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TDMFactu;

class THPALABRAPASO : public QDialog {
    Q_OBJECT
public:
    explicit THPALABRAPASO(TDMFactu& dm, QWidget* parent = nullptr);

    QStackedWidget* Paginas = nullptr;  // one page at a time, no tabs
    QWidget* TabPalabraPaso = nullptr;
    QWidget* TabControlAcceso = nullptr;
    QWidget* TabPalabrapasoTactil = nullptr;  // never shown

    QComboBox* CUsuarios = nullptr;
    QLineEdit* EPalabraPaso = nullptr;
    QPushButton* BOk = nullptr;
    QPushButton* BCancelar = nullptr;

    QLineEdit* EControlAcceso = nullptr;
    QPushButton* IBBoton1 = nullptr;
    QPushButton* IBBoton2 = nullptr;

    // The till of this workstation, from the ini at activation; 0: no till.
    int CajaPuesto = 0;

    // The entries of the list, in the order shown.
    void PonUsuarios(const QList<UsuarioLogin>& Usuarios);
    const QList<UsuarioLogin>& Usuarios() const { return usuarios_; }

    // The first entry, then the ini's user when the list has it; the workstation's till.
    void FormActivate();
    void BOkClick();
    void BCancelarClick();
    void IBBoton1Click();

    // The key page: shown alone, its key taken by "Ok" (up to 30 characters) and kept here.
    void MuestraControlAcceso();
    QString ClaveAcceso() const { return claveAcceso_; }
    // Shows the key page modally: the typed key, or nothing when cancelled.
    std::optional<QString> PideControlAcceso();

    // Escape is "Cancelar".
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // On a touch station the password field asks for the on-screen keypad when it gets the focus.
    void EPalabraPasoEnter();

    TDMFactu& dm_;
    QList<UsuarioLogin> usuarios_;
    QString claveAcceso_;
    bool activado_ = false;  // the password field has had the focus once
};
