/**
 * The status bar's name of each tool: fixed English words, whatever the interface language, so the
 * status bar reads the same in every language and in bug reports.
 */
export const statusBarToolLabels: Readonly<Record<string, string>> = {
  pen: 'Pencil',
  eraser: 'Eraser',
  fill: 'Fill',
  gradient: 'Gradient',
  'lasso-fill': 'Lasso Fill',
  eyedropper: 'Eyedropper',
  line: 'Line',
  polyline: 'Polyline',
  isoShape: 'Iso Solid',
  rect: 'Rect',
  'rect-fill': 'Rect (fill)',
  ellipse: 'Ellipse',
  'ellipse-fill': 'Ellipse (fill)',
  'select-rect': 'Select',
  'select-lasso': 'Lasso',
  'select-wand': 'Magic Wand',
  slice: 'Slice',
  text: 'Text',
  move: 'Move',
  transform: 'Transform',
  puppet: 'Puppet',
  mesh: 'Mesh',
  zoom: 'Zoom',
  hand: 'Hand',
};
