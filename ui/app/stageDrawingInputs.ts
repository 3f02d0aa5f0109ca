import type { HexColor } from '../core/document/color';
import { ditherPatterns } from '../core/raster/ditherPatterns';
import { resolveBrush } from '../editor/brushPreferences';
import type { EditorApi } from '../editor/editorApi';
import { isBrushTool } from '../editor/toolTables';
import type { CanvasStageProps } from '../stage/canvasStageProps';

/** What the drafts of the drawing tools need from the tool options, computed by the window for the stage. */
export type StageDrawingInputs = Pick<
  CanvasStageProps,
  'brush' | 'shapeDither' | 'shapeOutline' | 'gradientSpec' | 'isoShapeKind' | 'isoChamfer' | 'isoEdges' | 'isoDraftKey' | 'baseGrid'
>;

/** The editor state the inputs are read from. */
export type DrawingInputsEditor = Pick<
  EditorApi,
  | 'currentTool'
  | 'currentColor'
  | 'backgroundColor'
  | 'brushes'
  | 'customBrushes'
  | 'inks'
  | 'ditherPattern'
  | 'ditherBg'
  | 'shapeOutline'
  | 'gradientOpts'
  | 'activeRampId'
  | 'ramps'
  | 'isoShapeKind'
  | 'isoShapeChamfer'
  | 'isoShapeEdges'
  | 'docMeta'
  | 'canvasSize'
>;

/** The gradient's colours as the tool will lay them: the active ramp when chosen and long enough, else foreground to background. */
function gradientColors(editor: DrawingInputsEditor): HexColor[] {
  const { source, reverse } = editor.gradientOpts;
  const ramp = editor.ramps.find((candidate) => candidate.id === editor.activeRampId);
  const colors = source === 'ramp' && ramp && ramp.colors.length >= 2 ? [...ramp.colors] : [editor.currentColor, editor.backgroundColor];
  return reverse ? colors.reverse() : colors;
}

/**
 * The stage's drawing inputs for the current tool: the brush outline of the brush tools, the
 * dither and outline of filled shapes, the gradient's colours, the iso solid as the options bar
 * sets it (kind, chamfer, edges in the background colour) with the key that drops a draft when
 * the tab or canvas changes, and the base grid while it is shown and the document has a size for it.
 */
export function stageDrawingInputs(editor: DrawingInputsEditor, tabId: string, showBaseGrid: boolean): StageDrawingInputs {
  const tool = editor.currentTool;
  const background = editor.backgroundColor;
  const ditherTile = ditherPatterns.get(editor.ditherPattern);
  const { baseSize, perspective } = editor.docMeta;
  const { width, height } = editor.canvasSize;
  return {
    brush: isBrushTool(tool) ? resolveBrush(editor.brushes[tool], editor.customBrushes) : null,
    shapeDither:
      editor.inks.shape === 'dither' && ditherTile ? { tile: ditherTile, bg: editor.ditherBg === 'bg' ? background : 'transparent' } : null,
    shapeOutline: editor.shapeOutline ? background : null,
    gradientSpec: tool === 'gradient' ? { colors: gradientColors(editor), bands: editor.gradientOpts.bands } : null,
    isoShapeKind: editor.isoShapeKind,
    isoChamfer: editor.isoShapeChamfer,
    isoEdges: editor.isoShapeEdges ? background : null,
    isoDraftKey: `${tabId}:${width}x${height}`,
    baseGrid: showBaseGrid && baseSize !== undefined ? { baseSize, iso: perspective === 'iso' } : null,
  };
}
