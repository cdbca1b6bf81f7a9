<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>DialMenu</name>
    <message>
        <source>Pencil</source>
        <translation>Crayon</translation>
    </message>
    <message>
        <source>Highlighter</source>
        <translation>Surligneur</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Gomme</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Sélection</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Enregistrer une vidéo</translation>
    </message>
    <message>
        <source>Mode Button</source>
        <translation>Changer de mode</translation>
    </message>
    <message>
        <source>Capture screen</source>
        <translation>Capture d&apos;écran</translation>
    </message>
    <message>
        <source>Document Camera Mode</source>
        <translation>Visualiseur</translation>
    </message>
    <message>
        <source>Desktop Draw Mode</source>
        <translation>Annoter l&apos;écran de l&apos;ordinateur</translation>
    </message>
    <message>
        <source>Whiteboard Mode</source>
        <translation>Tableau blanc</translation>
    </message>
    <message>
        <source>Teaching Material Import Mode</source>
        <translation>Dossier des supports de cours</translation>
    </message>
    <message>
        <source>Desktop Mode</source>
        <translation>Utiliser l&apos;ordinateur</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Tout
 effacer</translation>
    </message>
</context>
<context>
    <name>SideMenu</name>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Enregistrer
une vidéo</translation>
    </message>
    <message>
        <source>Insert image</source>
        <translation>Insérer
une image</translation>
    </message>
    <message>
        <source>Sticky note</source>
        <translation>Note
adhésive</translation>
    </message>
    <message>
        <source>Capture selected area</source>
        <translation>Capturer
une zone</translation>
    </message>
    <message>
        <source>Camera Setting</source>
        <translation>Réglages de la caméra</translation>
    </message>
    <message>
        <source>refine</source>
        <translation>Affiner</translation>
    </message>
    <message>
        <source>Camera Switching</source>
        <translation>Changer de
caméra</translation>
    </message>
</context>
<context>
    <name>BottomCenter</name>
    <message>
        <source>ppt previous</source>
        <translation>Diapositive précédente</translation>
    </message>
    <message>
        <source>ppt next</source>
        <translation>Diapositive suivante</translation>
    </message>
</context>
<context>
    <name>CamControl</name>
    <message>
        <source>Rotate Images</source>
        <translation>Faire pivoter l&apos;image</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>Figer l&apos;image</translation>
    </message>
    <message>
        <source>Zoom OUT</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Zoom IN</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Auto Focus</source>
        <translation>Mise au point automatique</translation>
    </message>
    <message>
        <source>Brightness(Darken)</source>
        <translation>Assombrir</translation>
    </message>
    <message>
        <source>Brightness(Brighten)</source>
        <translation>Éclaircir</translation>
    </message>
    <message>
        <source>The camera is disconnected.</source>
        <translation>La caméra est déconnectée.</translation>
    </message>
</context>
<context>
    <name>CamSetting</name>
    <message>
        <source>Camera Setting</source>
        <translation>Réglages de la caméra</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Résolution</translation>
    </message>
    <message>
        <source>Framerate</source>
        <translation>Images par seconde</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format d&apos;image</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation>Mode couleur</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>Négatif</translation>
    </message>
    <message>
        <source>Black And White</source>
        <translation>Noir et blanc</translation>
    </message>
    <message>
        <source>Scene Mode</source>
        <translation>Mode scène</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Priority Mode</source>
        <translation>Priorité</translation>
    </message>
    <message>
        <source>Speed Priority</source>
        <translation>Fluidité</translation>
    </message>
    <message>
        <source>Image Quality Priority</source>
        <translation>Qualité d&apos;image</translation>
    </message>
    <message>
        <source>Iris</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Tint</source>
        <translation>Teinte</translation>
    </message>
    <message>
        <source>Vividness</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Clarity</source>
        <translation>Netteté</translation>
    </message>
    <message>
        <source>Gammna</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>WhiteBalance</source>
        <translation>Balance des blancs</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Mise au point</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Exposition</translation>
    </message>
    <message>
        <source>Noise Reduction</source>
        <translation>Réduction du bruit</translation>
    </message>
    <message>
        <source>Flicker</source>
        <translation>Fréquence du secteur</translation>
    </message>
    <message>
        <source>50Hz</source>
        <translation>50 Hz</translation>
    </message>
    <message>
        <source>60Hz</source>
        <translation>60 Hz</translation>
    </message>
    <message>
        <source>LowLight</source>
        <translation>Compensation faible lumière</translation>
    </message>
    <message>
        <source>Backlight</source>
        <translation>Compensation du contre-jour</translation>
    </message>
    <message>
        <source>AntiFlicker</source>
        <translation>Anti-scintillement</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>The camera did not answer.</source>
        <translation>La caméra n&apos;a pas répondu.</translation>
    </message>
    <message>
        <source>The camera is disconnected.</source>
        <translation>La caméra est déconnectée.</translation>
    </message>
</context>
<context>
    <name>TvSliderEx</name>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
</context>
<context>
    <name>ContentsSelect</name>
    <message>
        <source>Contents Select</source>
        <translation>Supports de cours</translation>
    </message>
    <message>
        <source>CONTENTS SELECT</source>
        <translation>Dossier des supports de cours</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Récents</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Arrière-plans</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Background Shortcut</source>
        <translation>Raccourcis d&apos;arrière-plan</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Comparer</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>RecSetting</name>
    <message>
        <source>Recording Setting</source>
        <translation>Réglages d&apos;enregistrement</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervalle</translation>
    </message>
    <message>
        <source>Start recording</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Standard(MJPG)</source>
        <translation>Standard (MJPG)</translation>
    </message>
    <message>
        <source>QVGA(320x240)</source>
        <translation>QVGA (320x240)</translation>
    </message>
    <message>
        <source>VGA(640x480)</source>
        <translation>VGA (640x480)</translation>
    </message>
    <message>
        <source>XGA(1024x768)</source>
        <translation>XGA (1024x768)</translation>
    </message>
    <message>
        <source>720P(1280x720)</source>
        <translation>720p (1280x720)</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Continu</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 seconde</translation>
    </message>
    <message>
        <source>3 second</source>
        <translation>3 secondes</translation>
    </message>
    <message>
        <source>5 second</source>
        <translation>5 secondes</translation>
    </message>
    <message>
        <source>10 second</source>
        <translation>10 secondes</translation>
    </message>
    <message>
        <source>30 second</source>
        <translation>30 secondes</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 minute</translation>
    </message>
    <message>
        <source>3 minute</source>
        <translation>3 minutes</translation>
    </message>
    <message>
        <source>5 minute</source>
        <translation>5 minutes</translation>
    </message>
    <message>
        <source>10 minute</source>
        <translation>10 minutes</translation>
    </message>
    <message>
        <source>30 minute</source>
        <translation>30 minutes</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 heure</translation>
    </message>
    <message>
        <source>3 hour</source>
        <translation>3 heures</translation>
    </message>
    <message>
        <source>6 hour</source>
        <translation>6 heures</translation>
    </message>
    <message>
        <source>12 hour</source>
        <translation>12 heures</translation>
    </message>
    <message>
        <source>24 hour</source>
        <translation>24 heures</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Exit this application?</source>
        <translation>Quitter l&apos;application ?</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Delete the selected content?</source>
        <translation>Supprimer les éléments sélectionnés ?</translation>
    </message>
    <message>
        <source>Unable to delete.</source>
        <translation>Suppression impossible.</translation>
    </message>
    <message>
        <source>Primary monitor</source>
        <translation>Écran principal</translation>
    </message>
    <message>
        <source>Secondary monitor</source>
        <translation>Écran secondaire</translation>
    </message>
    <message>
        <source>Select the monitor you want to display this application.</source>
        <translation>Choisissez l&apos;écran sur lequel afficher l&apos;application.</translation>
    </message>
    <message>
        <source>The save folder in the settings cannot be used:
%1

Captures and recordings are saved in:
%2</source>
        <translation>Le dossier d&apos;enregistrement des paramètres ne peut pas être utilisé :
%1

Les captures et les enregistrements sont enregistrés dans :
%2</translation>
    </message>
</context>
<context>
    <name>ClWidgetDiskWarning</name>
    <message>
        <source>Not enough space.</source>
        <translation>Espace disque insuffisant.</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>ClSaveWarning</name>
    <message>
        <source>Cannot save to the folder:
%1

Check that the folder can be written, or choose another destination folder in the settings.</source>
        <translation>Impossible d'enregistrer dans le dossier :
%1

Vérifiez que le dossier est accessible en écriture, ou choisissez un autre dossier de destination dans les réglages.</translation>
    </message>
    <message>
        <source>The capture was not saved.</source>
        <translation>La capture d&apos;écran n&apos;a pas été enregistrée.</translation>
    </message>
</context>
<context>
    <name>ClHelper</name>
    <message>
        <source>This recording cannot be played:
%1

No program on this computer could open it. Install a video player, or choose one for this type of file in the desktop&apos;s settings.</source>
        <translation>Impossible de lire cet enregistrement :
%1

Aucun programme de cet ordinateur n&apos;a pu l&apos;ouvrir. Installez un lecteur vidéo, ou choisissez-en un pour ce type de fichier dans les paramètres du bureau.</translation>
    </message>
</context>
<context>
    <name>ClCamListWidget</name>
    <message>
        <source>Camera Switching</source>
        <translation>Changer de caméra</translation>
    </message>
    <message>
        <source>Document camera has not been detected.</source>
        <translation>Aucun visualiseur détecté.</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connectée</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connexion…</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Non connectée</translation>
    </message>
    <message>
        <source>USB Camera</source>
        <translation>Caméra USB</translation>
    </message>
    <message>
        <source>Document Camera</source>
        <translation>Visualiseur</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>WiFi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Déconnectée</translation>
    </message>
    <message>
        <source>NZ-4/NZ-R</source>
        <translation>NZ-4/NZ-R</translation>
    </message>
</context>
<context>
    <name>ClSpread</name>
    <message>
        <source>Copyright (C) TAVO Corporation. All rights reserved.</source>
        <translation>Copyright (C) TAVO Corporation. Tous droits réservés.</translation>
    </message>
</context>
<context>
    <name>ClStreamView</name>
    <message>
        <source>The camera is disconnected.</source>
        <translation>La caméra est déconnectée.</translation>
    </message>
</context>
<context>
    <name>clScreenCapture</name>
    <message>
        <source>Taking pictures of the screen was refused, so no capture was made. The desktop will ask again the next time this application is started.</source>
        <translation>La capture de l&apos;écran a été refusée, aucune capture n&apos;a donc été faite. Le bureau le demandera de nouveau au prochain démarrage de cette application.</translation>
    </message>
    <message>
        <source>The desktop did not answer the request to take a picture of the screen in time, so no capture was made. Please try again.</source>
        <translation>Le bureau n&apos;a pas répondu à temps à la demande de capture de l&apos;écran, aucune capture n&apos;a donc été faite. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Sharing the screen was refused, so the screen cannot be recorded until this application is started again. Captures still work.</source>
        <translation>Le partage de l&apos;écran a été refusé : l&apos;écran ne peut pas être enregistré avant le prochain démarrage de cette application. Les captures fonctionnent toujours.</translation>
    </message>
    <message>
        <source>The desktop could not share the screen. Please try again.</source>
        <translation>Le bureau n&apos;a pas pu partager l&apos;écran. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Taking pictures of the screen was refused earlier, in this or another program, and the desktop keeps that answer, so no capture was made. To allow captures, run this command in a terminal, then try again: %1</source>
        <translation>La capture de l&apos;écran a été refusée auparavant, dans ce programme ou un autre, et le bureau garde cette réponse, aucune capture n&apos;a donc été faite. Pour autoriser les captures, exécutez cette commande dans un terminal, puis réessayez : %1</translation>
    </message>
    <message>
        <source>The desktop could not take a picture of the screen, so no capture was made. Please try again.</source>
        <translation>Le bureau n&apos;a pas pu capturer l&apos;écran, aucune capture n&apos;a donc été faite. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>The desktop did not answer the request to share the screen. Please try again.</source>
        <translation>Le bureau n'a pas répondu à la demande de partage de l'écran. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>The shared screen is not the one this application is shown on. Please try again and choose that screen.</source>
        <translation>L'écran partagé n'est pas celui où cette application est affichée. Veuillez réessayer et choisir cet écran.</translation>
    </message>
</context>
<context>
    <name>QDialogButtonBox</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
</TS>
