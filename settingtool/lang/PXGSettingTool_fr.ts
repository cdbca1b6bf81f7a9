<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>ClPXGSettingTool</name>
    <message>
        <source>Setting</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Contents location</source>
        <translation>Emplacement des contenus</translation>
    </message>
    <message>
        <source>The contents is stored at the &quot;/%1/rec&quot; folder.</source>
        <translation>Les contenus sont enregistrés dans le dossier « /%1/rec ».</translation>
    </message>
    <message>
        <source>Contents:</source>
        <translation>Dossier de destination</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>Open background folder</source>
        <translation>Ouvrir le dossier des fonds</translation>
    </message>
    <message>
        <source>Restore default background</source>
        <translation>Restaurer les fonds par défaut</translation>
    </message>
    <message>
        <source>Skin</source>
        <translation>Apparence</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 is a classroom presentation tool set for TAVO document cameras: it shows the camera picture, lets you write on it and on whiteboard pages, and saves screen captures and recordings.&lt;br /&gt;&lt;/p&gt;&lt;p&gt;This settings tool chooses where %1 keeps its contents, restores the default backgrounds and selects the skin of the dial menu. Changes take effect the next time %1 starts.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 est un logiciel de présentation pour la classe, conçu pour les visualiseurs TAVO : il affiche l&apos;image de la caméra, permet d&apos;écrire dessus et sur des pages de tableau blanc, et enregistre des captures d&apos;écran et des vidéos.&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Cet outil de réglage permet de choisir où %1 enregistre ses contenus, de restaurer les fonds par défaut et de choisir l&apos;apparence du menu circulaire. Les modifications prennent effet au prochain démarrage de %1.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Copyright © %1 TAVO. All rights reserved.</source>
        <translation>Copyright © %1 TAVO. Tous droits réservés.</translation>
    </message>
    <message>
        <source>OpenSSL</source>
        <translation>OpenSSL</translation>
    </message>
    <message>
        <source>&lt;p&gt;This program does not contain or use OpenSSL.&lt;/p&gt;&lt;p&gt;It is built with the Qt toolkit, version 5 (Copyright © The Qt Company Ltd. and other contributors), used under the GNU Lesser General Public License, version 3. Qt is installed with the operating system as separate libraries.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Ce programme ne contient pas et n&apos;utilise pas OpenSSL.&lt;/p&gt;&lt;p&gt;Il est construit avec la bibliothèque Qt, version 5 (Copyright © The Qt Company Ltd. et autres contributeurs), utilisée selon les termes de la licence publique générale limitée GNU (LGPL), version 3. Qt est installé avec le système d&apos;exploitation sous forme de bibliothèques séparées.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>ClTotalSettingSave</name>
    <message>
        <source>Open</source>
        <translation>Choisir le dossier de destination</translation>
    </message>
    <message>
        <source>Successfully restored default background.</source>
        <translation>Les fonds par défaut ont été restaurés.</translation>
    </message>
    <message>
        <source>Unable to restore default background.</source>
        <translation>Impossible de restaurer les fonds par défaut.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Tout enregistrer</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Yes to All</source>
        <translation>Oui pour tout</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>No to All</source>
        <translation>Non pour tout</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Ne pas enregistrer</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Valeurs par défaut</translation>
    </message>
    <message>
        <source>OVS SettingTool</source>
        <translation>Outil de réglage OVS</translation>
    </message>
    <message>
        <source>TAVO Orvane Suite</source>
        <translation>TAVO Orvane Suite</translation>
    </message>
    <message>
        <source>This content is not saved yet.&lt;br&gt;Do you want to save it?</source>
        <translation>Les réglages ne sont pas encore enregistrés.&lt;br&gt;Voulez-vous les enregistrer ?</translation>
    </message>
    <message>
        <source>The stored data can not be seen in the past.Do you want to change?</source>
        <translation>Après ce changement, les données enregistrées auparavant ne pourront plus être affichées. Voulez-vous vraiment changer ?</translation>
    </message>
    <message>
        <source>Can not create the folder.Please select Another folder.</source>
        <translation>Impossible de créer un dossier dans le dossier choisi. Veuillez choisir un autre dossier.</translation>
    </message>
</context>
</TS>
