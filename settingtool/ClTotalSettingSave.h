#ifndef CLTOTALSETTINGSAVE_H
#define CLTOTALSETTINGSAVE_H

#include <QObject>
#include <QString>

namespace Ui {
class ClPXGSettingTool;
}

// The contents part of the Setting tab: the content root folder, the user's background folder and the
// restoring of the default backgrounds.
class ClTotalSettingSave : public QObject
{
    Q_OBJECT
public:
    // Results of restoring the default backgrounds.
    enum eRESTORE {
        eRESTORE_OK = 0,
        eRESTORE_NO_DATA_PATH = -1,  // "env/SRSDatasPath" is empty or absent
        eRESTORE_NO_SOURCE = -2,     // its folder "Background" does not exist
        eRESTORE_NO_BACKGROUND = -3, // the user's background folder cannot be made
        eRESTORE_NO_DEFAULT = -4,    // its sub-folder "default" cannot be made
        eRESTORE_COPY_FAILED = -5,   // a background could not be copied
    };

    explicit ClTotalSettingSave(Ui::ClPXGSettingTool* pUi);

    // The folder can take a sub-folder and a file; whatever the test made is gone afterwards.
    bool createCheck(QString strFolder);
    // Opens the folder in the file manager, making it first when asked; false when it is missing or not made.
    bool openFolder(QString strPath, bool bCreate);
    // The stored content root when it is an existing folder, else the home folder.
    QString getFolderPathPXG();
    // "<root>/<kContentFolder>/MyBackground" of the stored root; empty when missing and not (to be) made.
    QString getFolderPathMyBackground(bool bCreate);
    // Stores the root shown in the line edit; always true.
    bool slotSavePath();
    // The shown root differs from the stored one.
    bool changeContSavePath();
    // The folder "Background" of the common data folder.
    static QString backgroundSource(const QString& strDataPath);
    // Copies the default backgrounds into the user's background folder; one of eRESTORE.
    int restoreDefaultBackground();

public slots:
    void slotpButtonCont();
    void slotpButtonBackgraund();
    void slotReadSettingContents();
    void slotPushedRestoreDefaultBG();

private:
    QString shownRoot() const;

    Ui::ClPXGSettingTool* m_pUi;
    // The home folder shown in place of a stored root that is missing now (an unmounted drive); showing it is
    // no edit, and the stored root is kept until the user presses OK.
    QString m_qstrStandIn;
};

#endif // CLTOTALSETTINGSAVE_H
