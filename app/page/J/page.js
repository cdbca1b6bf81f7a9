// The whiteboard page: ink on a canvas in sheets (four whiteboard pages, camera, PC drawing, image, live view),
// backdrops, the page's own camera picture, highlight and mask shading, zoom and the compare grid. The viewer
// drives it only through the functions at the end of this file; functions with a result answer at once.
'use strict';

// The page's own inks and line widths for the viewer's colour and width words ("1" thinnest to "5" thickest). The
// viewer's colours and the thickness numbers its settings store for the words are another table
// (common/pictures/PenInks.h): the page is driven by the words only.
const COLOURS = { red: '#ff0000', blue: '#0000ff', black: '#000000', white: '#ffffff', yellow: '#ffff00' };
const PEN_WIDTHS = [2, 4, 8, 12, 18];
const MARKER_WIDTHS = [10, 16, 24, 32, 40];
const MARKER_ALPHA = 0.5;
const HIT_SLACK = 6;
const COPY_OFFSET = 30;
const CORNER = 28;

const $ = (id) => document.getElementById(id);
const stage = $('stage'), backdrop = $('backdrop'), video = $('camera'), picture = $('picture');
const compareGrid = $('compare'), ink = $('ink'), shadeCanvas = $('shade'), areaFrame = $('area');
const inkCtx = ink.getContext('2d'), shadeCtx = shadeCanvas.getContext('2d');

const state = {
  tool: 'pen',                    // pen, marker, eraser, select, text, zoom, area
  pen: { color: 'red', width: 3 },
  marker: { color: 'yellow', width: 3 },
  sheets: new Map(),              // name -> { objects, undo, background }
  sheet: 'whiteboard1',
  inkHidden: false,
  selected: null,
  scale: 1, panX: 0, panY: 0,
  shade: null,                    // { kind: 'highlight' | 'mask', x, y, w, h, color }
  gesture: null,
  note: null,                     // the sticky note being typed: { el, x, y }
  // request: the number of the latest camera request; a stream that comes for an earlier one is stopped.
  camera: { devices: [], stream: null, request: 0, error: 0, width: 1280, height: 720, fps: 30, frozen: false },
};

// ---- sheets and objects -----------------------------------------------------------------------------------------

function sheetOf(name) {
  if (!state.sheets.has(name))
    state.sheets.set(name, { objects: [], undo: [], background: '' });
  return state.sheets.get(name);
}
const current = () => sheetOf(state.sheet);

// Objects are never changed in place: an edit replaces them, so an undo step is a copy of the list.
function remember() { const s = current(); s.undo.push(s.objects.slice()); }

// A file URL for a path or a file URL as the viewer writes it (Qt leaves spaces, quotes and backslashes as
// they are): every segment is encoded again, so no character of a name is taken for URL syntax.
function fileUrl(path) {
  if (!path) return '';
  if (/^(blob|data):/i.test(path)) return path;
  let p = String(path);
  if (/^file:/i.test(p)) {
    p = p.replace(/^file:(\/\/[^/]*)?/i, '');
    try { p = decodeURIComponent(p); } catch (e) { /* a lone "%" is part of the name */ }
  }
  const abs = p.startsWith('/') ? p : '/' + p;
  return 'file://' + abs.split('/').map(encodeURIComponent).join('/');
}

function boundsOf(o) {
  if (o.type === 'stroke') {
    let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
    for (const [x, y] of o.pts) { x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y); }
    const r = o.width / 2;
    return { x: x0 - r, y: y0 - r, w: x1 - x0 + 2 * r, h: y1 - y0 + 2 * r };
  }
  return { x: o.x, y: o.y, w: o.w, h: o.h };
}

function segmentDistance(px, py, [ax, ay], [bx, by]) {
  const dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
  const t = len ? Math.max(0, Math.min(1, ((px - ax) * dx + (py - ay) * dy) / len)) : 0;
  return Math.hypot(px - (ax + t * dx), py - (ay + t * dy));
}

function hits(o, x, y) {
  if (o.type === 'stroke') {
    const reach = o.width / 2 + HIT_SLACK;
    if (o.pts.length === 1) return Math.hypot(x - o.pts[0][0], y - o.pts[0][1]) <= reach;
    for (let i = 1; i < o.pts.length; ++i)
      if (segmentDistance(x, y, o.pts[i - 1], o.pts[i]) <= reach) return true;
    return false;
  }
  const b = boundsOf(o);
  return x >= b.x && x <= b.x + b.w && y >= b.y && y <= b.y + b.h;
}

function topmostAt(x, y) {
  const list = current().objects;
  for (let i = list.length - 1; i >= 0; --i) if (hits(list[i], x, y)) return list[i];
  return null;
}

function moved(o, dx, dy) {
  if (o.type === 'stroke') return { ...o, pts: o.pts.map(([x, y]) => [x + dx, y + dy]) };
  return { ...o, x: o.x + dx, y: o.y + dy };
}

function replaceObject(old, fresh) {
  const s = current(), i = s.objects.indexOf(old);
  if (i < 0) return;
  s.objects = s.objects.slice();
  s.objects[i] = fresh;
  if (state.selected === old) state.selected = fresh;
}

// ---- drawing ----------------------------------------------------------------------------------------------------

function drawObject(ctx, o) {
  ctx.save();
  if (o.type === 'stroke') {
    ctx.globalAlpha = o.alpha;
    ctx.strokeStyle = ctx.fillStyle = o.color;
    ctx.lineWidth = o.width;
    ctx.lineCap = ctx.lineJoin = 'round';
    if (o.pts.length === 1) {
      ctx.beginPath(); ctx.arc(o.pts[0][0], o.pts[0][1], o.width / 2, 0, 2 * Math.PI); ctx.fill();
    } else {
      ctx.beginPath(); ctx.moveTo(o.pts[0][0], o.pts[0][1]);
      for (const [x, y] of o.pts.slice(1)) ctx.lineTo(x, y);
      ctx.stroke();
    }
  } else if (o.type === 'image') {
    if (o.img.complete && o.img.naturalWidth) ctx.drawImage(o.img, o.x, o.y, o.w, o.h);
  } else if (o.type === 'text') {
    ctx.shadowColor = 'rgba(0,0,0,0.35)'; ctx.shadowOffsetX = 3; ctx.shadowOffsetY = 4; ctx.shadowBlur = 10;
    ctx.fillStyle = '#fff59d'; ctx.fillRect(o.x, o.y, o.w, o.h);
    ctx.shadowColor = 'transparent';
    ctx.fillStyle = '#202020'; ctx.font = o.size + 'px "Liberation Sans", Arial, sans-serif'; ctx.textBaseline = 'top';
    o.lines.forEach((line, i) => ctx.fillText(line, o.x + 12, o.y + 12 + i * o.size * 1.25));
  }
  ctx.restore();
}

function render() {
  inkCtx.clearRect(0, 0, ink.width, ink.height);
  if (state.inkHidden) return;
  const list = current().objects.slice();
  if (state.gesture && state.gesture.stroke) list.push(state.gesture.stroke);
  for (const o of list) {
    const drag = state.gesture && state.gesture.kind === 'move' && o === state.selected;
    drawObject(inkCtx, drag ? moved(o, state.gesture.dx, state.gesture.dy) : o);
  }
  if (state.selected && current().objects.includes(state.selected)) {
    let b = boundsOf(state.selected);
    if (state.gesture && state.gesture.kind === 'move') b = { ...b, x: b.x + state.gesture.dx, y: b.y + state.gesture.dy };
    inkCtx.save();
    inkCtx.setLineDash([10, 6]); inkCtx.lineWidth = 2; inkCtx.strokeStyle = '#1e88e5';
    inkCtx.strokeRect(b.x - 6, b.y - 6, b.w + 12, b.h + 12);
    inkCtx.restore();
  }
}

function renderShade() {
  shadeCtx.clearRect(0, 0, shadeCanvas.width, shadeCanvas.height);
  const s = state.shade;
  if (!s) return;
  shadeCtx.fillStyle = s.color;
  if (s.kind === 'highlight') {
    shadeCtx.fillRect(0, 0, shadeCanvas.width, shadeCanvas.height);
    shadeCtx.clearRect(s.x, s.y, s.w, s.h);
  } else {
    shadeCtx.fillRect(s.x, s.y, s.w, s.h);
  }
  // The grip that resizes the rectangle: three short diagonals in its bottom-right corner.
  const gx = s.x + s.w, gy = s.y + s.h;
  shadeCtx.strokeStyle = 'rgba(255,255,255,0.9)'; shadeCtx.lineWidth = 3; shadeCtx.lineCap = 'round';
  shadeCtx.beginPath();
  for (const d of [8, 16, 24]) { shadeCtx.moveTo(gx - d, gy - 4); shadeCtx.lineTo(gx - 4, gy - d); }
  shadeCtx.stroke();
  shadeCtx.strokeStyle = 'rgba(30,136,229,0.9)'; shadeCtx.lineWidth = 2;
  shadeCtx.strokeRect(s.x + 1, s.y + 1, s.w - 2, s.h - 2);
}

function resize() {
  for (const c of [ink, shadeCanvas]) { c.width = window.innerWidth; c.height = window.innerHeight; }
  adjustPosZoom(); zoom(); render(); renderShade();
}

// ---- backdrops and modes ----------------------------------------------------------------------------------------

function show(el, on) { el.classList.toggle('hidden', !on); }

function showSheet(name, { backdropKind = 'white', background = '' } = {}) {
  commitNote();
  state.gesture = null;
  state.sheet = name;
  state.selected = null;
  state.inkHidden = false;
  backdrop.classList.toggle('transparent', backdropKind === 'transparent');
  backdrop.style.backgroundImage = backdropKind === 'white' && background ? 'url("' + fileUrl(background) + '")' : '';
  render();
}

function stopCamera() {
  const cam = state.camera;
  cam.request += 1;
  if (cam.stream) cam.stream.getTracks().forEach((t) => t.stop());
  cam.stream = null;
  video.srcObject = null;
  video.classList.remove('rotated');
  cam.frozen = false;
  show(video, false);
}

function leaveCameraAndPicture() {
  stopCamera();
  show(picture, false);
  picture.removeAttribute('src');
}

// ---- the page's camera ------------------------------------------------------------------------------------------

function idMatches(id, label) {
  const hex = String(id).slice(-8).toLowerCase();
  if (!/^[0-9a-f]{8}$/.test(hex)) return false;
  return String(label).toLowerCase().includes('(' + hex.slice(0, 4) + ':' + hex.slice(4) + ')');
}

async function refreshDevices() {
  const md = navigator.mediaDevices;
  if (!md || !md.enumerateDevices) return;
  let list = (await md.enumerateDevices()).filter((d) => d.kind === 'videoinput');
  if (list.length && list.every((d) => !d.label)) {
    // Labels are given only once the camera was allowed: ask once, then list again.
    try {
      const s = await md.getUserMedia({ video: true });
      s.getTracks().forEach((t) => t.stop());
      list = (await md.enumerateDevices()).filter((d) => d.kind === 'videoinput');
    } catch (e) { /* no camera can be opened: the list keeps no labels */ }
  }
  state.camera.devices = list;
}

async function startCamera(device) {
  const cam = state.camera;
  const request = cam.request;
  try {
    const stream = await navigator.mediaDevices.getUserMedia({ audio: false, video: {
      deviceId: { exact: device.deviceId }, width: { ideal: cam.width }, height: { ideal: cam.height },
      frameRate: { ideal: cam.fps } } });
    // Camera mode was left, or another camera asked for, while this one opened.
    if (state.sheet !== 'camera' || request !== cam.request) { stream.getTracks().forEach((t) => t.stop()); return; }
    cam.stream = stream;
    cam.error = 0;
    stream.getVideoTracks().forEach((t) => t.addEventListener('ended', () => { cam.error = -2; }));
    video.srcObject = stream;
  } catch (e) {
    if (request === cam.request) cam.error = -1;
  }
}

// ---- pointer input ----------------------------------------------------------------------------------------------

function stagePoint(ev) {
  return [(ev.clientX - state.panX) / state.scale, (ev.clientY - state.panY) / state.scale];
}

function inShade(ev) {
  const s = state.shade;
  if (!s) return null;
  const x = ev.clientX, y = ev.clientY;
  if (x < s.x || y < s.y || x > s.x + s.w || y > s.y + s.h) return null;
  return x > s.x + s.w - CORNER && y > s.y + s.h - CORNER ? 'resize' : 'shade';
}

// The object eraser removes what the pointer passed over since its last position.
function eraseAt(x, y) {
  const g = state.gesture, from = g.last || [x, y];
  g.last = [x, y];
  const steps = Math.max(1, Math.ceil(Math.hypot(x - from[0], y - from[1]) / 4));
  const touched = (o) => {
    for (let i = 0; i <= steps; ++i)
      if (hits(o, from[0] + (x - from[0]) * i / steps, from[1] + (y - from[1]) * i / steps)) return true;
    return false;
  };
  const s = current(), keep = s.objects.filter((o) => !touched(o));
  if (keep.length === s.objects.length) return;
  if (!g.erased) { remember(); g.erased = true; }
  s.objects = keep;
  if (!keep.includes(state.selected)) state.selected = null;
}

function pickCompareCell(ev) {
  if (compareGrid.classList.contains('hidden') || compareGrid.classList.contains('solo')) return;
  const cell = document.elementsFromPoint(ev.clientX, ev.clientY).find((e) => e.parentElement === compareGrid);
  compareGrid.querySelectorAll('img').forEach((img) => img.classList.toggle('selected', img === cell));
}

function onDown(ev) {
  if (state.note) { commitNote(); return; }
  const [x, y] = stagePoint(ev);
  if (ev.button === 2) {
    // The right button erases while it is held, whatever the tool.
    state.gesture = { kind: 'erase' };
    eraseAt(x, y);
    render();
    return;
  }
  if (ev.button !== 0) return;
  const part = inShade(ev);
  if (part) {
    state.gesture = { kind: part, sx: ev.clientX, sy: ev.clientY, from: { ...state.shade } };
    return;
  }
  switch (state.tool) {
  case 'pen': case 'marker': {
    const t = state[state.tool];
    const widths = state.tool === 'pen' ? PEN_WIDTHS : MARKER_WIDTHS;
    state.gesture = { kind: 'ink', stroke: { type: 'stroke', pts: [[x, y]], color: COLOURS[t.color] || t.color,
      width: widths[t.width - 1] || widths[2], alpha: state.tool === 'marker' ? MARKER_ALPHA : 1 } };
    break;
  }
  case 'eraser':
    state.gesture = { kind: 'erase' };
    eraseAt(x, y);
    break;
  case 'select':
    pickCompareCell(ev);
    state.selected = topmostAt(x, y);
    state.gesture = state.selected ? { kind: 'move', sx: x, sy: y, dx: 0, dy: 0 } : null;
    break;
  case 'text':
    openNote(x, y);
    break;
  case 'zoom':
    state.gesture = { kind: 'pan', sx: ev.clientX - state.panX, sy: ev.clientY - state.panY };
    break;
  case 'area':
    state.gesture = { kind: 'area', sx: ev.clientX, sy: ev.clientY };
    placeArea(ev.clientX, ev.clientY, ev.clientX, ev.clientY);
    show(areaFrame, true); areaFrame.style.display = 'block';
    break;
  }
  render();
}

function onMove(ev) {
  const g = state.gesture;
  if (!g) return;
  const [x, y] = stagePoint(ev);
  if (g.kind === 'ink') g.stroke.pts.push([x, y]);
  else if (g.kind === 'erase') eraseAt(x, y);
  else if (g.kind === 'move') { g.dx = x - g.sx; g.dy = y - g.sy; }
  else if (g.kind === 'pan') { state.panX = ev.clientX - g.sx; state.panY = ev.clientY - g.sy; adjustPosZoom(); zoom(); }
  else if (g.kind === 'area') placeArea(g.sx, g.sy, ev.clientX, ev.clientY);
  else if (g.kind === 'shade') {
    state.shade.x = g.from.x + ev.clientX - g.sx; state.shade.y = g.from.y + ev.clientY - g.sy; renderShade();
  } else if (g.kind === 'resize') {
    state.shade.w = Math.max(2 * CORNER, g.from.w + ev.clientX - g.sx);
    state.shade.h = Math.max(2 * CORNER, g.from.h + ev.clientY - g.sy); renderShade();
  }
  render();
}

function onUp() {
  const g = state.gesture;
  state.gesture = null;
  if (!g) return;
  if (g.kind === 'ink') { remember(); current().objects = current().objects.concat([g.stroke]); }
  else if (g.kind === 'move' && (g.dx || g.dy)) { remember(); replaceObject(state.selected, moved(state.selected, g.dx, g.dy)); }
  else if (g.kind === 'area') { areaFrame.style.display = 'none'; state.tool = 'select'; }
  render();
}

function placeArea(x0, y0, x1, y1) {
  Object.assign(areaFrame.style, { left: Math.min(x0, x1) + 'px', top: Math.min(y0, y1) + 'px',
    width: Math.abs(x1 - x0) + 'px', height: Math.abs(y1 - y0) + 'px' });
}

// A sticky note: typed into an editor, then kept as a text object when the editor loses the focus or the next
// press lands elsewhere.
function openNote(x, y) {
  if (state.note) commitNote();
  const el = document.createElement('textarea');
  el.className = 'note';
  Object.assign(el.style, { left: (x * state.scale + state.panX) + 'px', top: (y * state.scale + state.panY) + 'px' });
  document.body.appendChild(el);
  state.note = { el, x, y };
  el.addEventListener('blur', commitNote);
  el.addEventListener('pointerdown', (ev) => ev.stopPropagation());
  setTimeout(() => el.focus(), 0);
}

function commitNote() {
  const note = state.note;
  if (!note) return;
  state.note = null;
  note.el.remove();
  const text = note.el.value.replace(/\s+$/, '');
  if (!text) return;
  const lines = text.split('\n'), size = 32;
  inkCtx.font = size + 'px "Liberation Sans", Arial, sans-serif';
  const w = Math.max(220, ...lines.map((l) => inkCtx.measureText(l).width)) + 24;
  remember();
  current().objects = current().objects.concat([{ type: 'text', x: note.x, y: note.y, w,
    h: lines.length * size * 1.25 + 24, lines, size }]);
  render();
}

// ---- the page interface -----------------------------------------------------------------------------------------

function selectItemType(tool) {
  const tools = { line_free_pen: 'pen', line_free_marker: 'marker', eraser: 'eraser', select: 'select',
    text: 'text', zoom: 'zoom' };
  if (!(tool in tools)) return;
  state.tool = tools[tool];
  if (state.tool !== 'select') state.selected = null;
  render();
}

function undo() {
  const s = current();
  if (!s.undo.length) return;
  s.objects = s.undo.pop();
  if (!s.objects.includes(state.selected)) state.selected = null;
  render();
}

function reorder(step) {
  const s = current(), o = state.selected, i = s.objects.indexOf(o), j = i + step;
  if (i < 0 || j < 0 || j >= s.objects.length) return;
  remember();
  s.objects = s.objects.slice();
  [s.objects[i], s.objects[j]] = [s.objects[j], s.objects[i]];
  render();
}
function objectForward() { reorder(1); }
function objectBackword() { reorder(-1); }
function objectCopy() {
  const o = state.selected;
  if (!o || !current().objects.includes(o)) return;
  remember();
  const copy = moved(o, COPY_OFFSET, COPY_OFFSET);
  current().objects = current().objects.concat([copy]);
  state.selected = copy;
  render();
}
function selectObject() { return !!state.selected && current().objects.includes(state.selected); }

function changeModeWhiteboard(name) {
  leaveCameraAndPicture();
  const n = /^whiteboard([1-4])$/.exec(String(name));
  showSheet(n ? name : 'whiteboard1', { background: sheetOf(n ? name : 'whiteboard1').background });
}
function changeBackground(n, path) {
  const name = 'whiteboard' + n;
  sheetOf(name).background = path || '';
  if (state.sheet === name) showSheet(name, { background: path || '' });
}
function changeBackgroundBefore(kind) {
  leaveCameraAndPicture();
  showSheet(kind === 'image' ? 'image' : 'live', { backdropKind: kind === 'image' ? 'white' : 'transparent' });
}
function changeBackgroundAfter(kind, hideInk) { state.inkHidden = !!hideInk; render(); }
function changeBackgroundBeforeTrans() {
  show(picture, false);
  picture.removeAttribute('src');
  backdrop.classList.add('transparent');
}
function drawWiteBoard() { render(); }
function changeModePcDraw() {
  leaveCameraAndPicture();
  showSheet('pcdraw', { backdropKind: 'transparent' });
}
function changeModeTransparent(path) {
  picture.src = fileUrl(path) + '?' + Date.now();
  show(picture, true);
}
function changeModeImage(path) {
  leaveCameraAndPicture();
  sheetOf('image').objects = []; sheetOf('image').undo = [];
  showSheet('image');
  picture.src = fileUrl(path);
  show(picture, true);
}
function changeModeCompare(list) {
  const urls = (Array.isArray(list) ? list : []).filter((u) => u);
  compareGrid.replaceChildren();
  compareGrid.classList.remove('solo');
  if (!urls.length) { show(compareGrid, false); return; }
  const side = urls.length <= 2 ? [urls.length, 1] : urls.length <= 4 ? [2, 2] : [3, 3];
  compareGrid.style.gridTemplateColumns = 'repeat(' + side[0] + ', minmax(0, 1fr))';
  compareGrid.style.gridTemplateRows = 'repeat(' + side[1] + ', minmax(0, 1fr))';
  for (const u of urls) {
    const img = document.createElement('img');
    img.src = fileUrl(u);
    compareGrid.appendChild(img);
  }
  sheetOf('compare').objects = []; sheetOf('compare').undo = [];
  showSheet('compare');
  show(compareGrid, true);
}
function showSelectedItemCompare() {
  if (compareGrid.classList.contains('solo')) compareGrid.classList.remove('solo');
  else if (compareGrid.querySelector('img.selected')) compareGrid.classList.add('solo');
}

function shadeMode(kind, x, y, w, h, color) {
  state.shade = state.shade && state.shade.kind === kind ? null : { kind, x, y, w, h, color };
  renderShade();
}
function changeModeHighlight(x, y, w, h, color) { shadeMode('highlight', x, y, w, h, color); }
function changeModeMask(x, y, w, h, color) { shadeMode('mask', x, y, w, h, color); }
function shadeColour(kind, color) { if (state.shade && state.shade.kind === kind) { state.shade.color = color; renderShade(); } }
function changeModeHighlightColor(color) { shadeColour('highlight', color); }
function changeModeMaskColor(color) { shadeColour('mask', color); }

function zoomScaleChange(s) {
  const scale = Math.max(1, Number(s) || 1);
  // Keep the point at the screen's centre where it is.
  const cx = window.innerWidth / 2, cy = window.innerHeight / 2;
  state.panX = cx - (cx - state.panX) * scale / state.scale;
  state.panY = cy - (cy - state.panY) * scale / state.scale;
  state.scale = scale;
}
function adjustPosZoom() {
  const w = window.innerWidth, h = window.innerHeight;
  state.panX = Math.min(0, Math.max(w - w * state.scale, state.panX));
  state.panY = Math.min(0, Math.max(h - h * state.scale, state.panY));
}
function zoom() {
  stage.style.transform = 'translate(' + state.panX + 'px,' + state.panY + 'px) scale(' + state.scale + ')';
}

function selectAreaCapture() { state.tool = 'area'; state.selected = null; render(); }

function insertimage(path) {
  const img = new Image();
  img.onload = () => {
    const maxW = window.innerWidth / 2, maxH = window.innerHeight / 2;
    const f = Math.min(1, maxW / img.naturalWidth, maxH / img.naturalHeight);
    const w = img.naturalWidth * f, h = img.naturalHeight * f;
    const cx = (window.innerWidth / 2 - state.panX) / state.scale, cy = (window.innerHeight / 2 - state.panY) / state.scale;
    const o = { type: 'image', img, x: cx - w / 2, y: cy - h / 2, w, h };
    remember();
    current().objects = current().objects.concat([o]);
    state.selected = o;
    render();
  };
  img.src = fileUrl(path);
}

function setResolutionCamera(w, h, fps) {
  Object.assign(state.camera, { width: Number(w) || 1280, height: Number(h) || 720, fps: Number(fps) || 30 });
}
function updateCameraList() { refreshDevices(); }
function changeModeCamera(id) {
  const device = state.camera.devices.find((d) => idMatches(id, d.label));
  if (!device) { refreshDevices(); return false; }
  show(picture, false);
  stopCamera();
  showSheet('camera', { backdropKind: 'transparent' });
  state.camera.error = 0;
  show(video, true);
  startCamera(device);
  return true;
}
function getError() { return state.camera.error; }
// The camera picture stands still while on is true.
function freeze(on) {
  state.camera.frozen = on === true;
  if (state.camera.frozen) { video.pause(); return; }
  const playing = video.srcObject ? video.play() : null;
  if (playing) playing.catch(() => { /* no picture yet: it plays when it comes */ });
}
function rotation() { video.classList.toggle('rotated'); }

// ---- tool buttons the viewer clicks -------------------------------------------------------------------------------

function wireButtons() {
  for (const kind of ['pen', 'marker']) {
    for (const colour of Object.keys(COLOURS))
      $(kind + '_' + colour).addEventListener('click', () => { state[kind].color = colour; selectItemType('line_free_' + kind); });
    for (let n = 1; n <= 5; ++n)
      $(kind + '_width_' + n).addEventListener('click', () => { state[kind].width = n; selectItemType('line_free_' + kind); });
  }
  document.querySelector('.clearObject').addEventListener('click', () => selectItemType('eraser'));
  document.querySelector('.clearAll').addEventListener('click', () => {
    if (!current().objects.length) return;
    remember(); current().objects = []; state.selected = null; render();
  });
  document.querySelector('.selectitem').addEventListener('click', () => selectItemType('select'));
}

wireButtons();
window.addEventListener('resize', resize);
window.addEventListener('pointerdown', onDown);
window.addEventListener('pointermove', onMove);
window.addEventListener('pointerup', onUp);
window.addEventListener('pointercancel', onUp);
window.addEventListener('contextmenu', (ev) => ev.preventDefault());
if (navigator.mediaDevices && navigator.mediaDevices.addEventListener)
  navigator.mediaDevices.addEventListener('devicechange', refreshDevices);
resize();
refreshDevices();
