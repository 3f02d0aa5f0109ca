/** The shape each shape tool draws, and whether it fills it. */
export interface ShapeToolSpec {
  shape: 'line' | 'rect' | 'ellipse';
  filled?: true;
}

export const shapeTools: ReadonlyMap<string, ShapeToolSpec> = new Map<string, ShapeToolSpec>([
  ['line', { shape: 'line' }],
  ['rect', { shape: 'rect' }],
  ['rect-fill', { shape: 'rect', filled: true }],
  ['ellipse', { shape: 'ellipse' }],
  ['ellipse-fill', { shape: 'ellipse', filled: true }],
]);

export function isShapeTool(tool: string): boolean {
  return shapeTools.has(tool);
}

/** The tools that stamp a brush of the stored brush table. */
export function isBrushTool(tool: string): tool is 'pen' | 'eraser' {
  return tool === 'pen' || tool === 'eraser';
}

const selectionTools: ReadonlySet<string> = new Set(['select-rect', 'select-lasso', 'select-wand']);

/** The tools that make selections. */
export function isSelectionTool(tool: string): boolean {
  return selectionTools.has(tool);
}
