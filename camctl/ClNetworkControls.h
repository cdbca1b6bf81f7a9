#ifndef CLNETWORKCONTROLS_H
#define CLNETWORKCONTROLS_H

// The camera-control bar's requests to a network camera. They wait their turn with every other request to the
// camera in ClCgiRequestQueue. Of a knob moved several times only its latest place goes, so the camera ends where
// the knob ends; steps go each in turn, in the order pressed, and the camera's values are read after them. Nothing
// waits while the camera has no back end. GUI thread only.
class ClNetworkControls
{
public:
    void setZoom(int value);
    void setIris(int value);
    void autoFocus();
    // One step towards tele (direction above 0) or wide, or brighter or darker: for a camera whose place is not
    // known. The camera's values are read again after it.
    void stepZoom(int direction);
    void stepIris(int direction);
    // Asks the camera for its zoom; its answer asks for the brightness (the bar's controller, readIris).
    void readValues();
    void readIris();
};

#endif // CLNETWORKCONTROLS_H
