import { newId } from '../core/document/recordId';
import type { DitherPatternId } from '../core/raster/ditherPatterns';
import { applyBrushPatch, type BrushPatch, type BrushTable, type BrushTool, type CustomBrush } from './brushPreferences';
import { brushFromRgba, brushFromRows, brushFromSelection, type BrushCapture } from './customBrushCapture';
import type { EditingContext } from './editingContext';
import type { Ink, InkGroup, InkSettings } from './inkPreferences';
import type { GradientOptions, LassoMode, ToolPreferences } from './toolPreferences';

/** What making a custom brush came to. */
export type BrushMakeResult = 'ok' | 'no-selection' | 'too-large' | 'empty';

/**
 * The tool options a user sets in the options bar: brushes and the custom brush library, inks,
 * dither and shading, the gradient, the iso solid and shape options and the pixel-perfect pen.
 * Each setter keeps the whole entry it changes, so the next start finds it as it was left.
 */
export class ToolPreferenceActions {
  constructor(private readonly context: EditingContext) {}

  private get preferences(): ToolPreferences {
    return this.context.preferences;
  }

  get brushes(): BrushTable {
    return this.preferences.brushes;
  }

  setToolBrush(tool: BrushTool, patch: BrushPatch): void {
    this.context.setPreference('brushes', applyBrushPatch(this.preferences.brushes, tool, patch));
  }

  get customBrushes(): readonly CustomBrush[] {
    return this.preferences.customBrushes;
  }

  /** Renames a library brush; a name that is blank once trimmed is ignored. */
  renameCustomBrush(brushId: string, name: string): void {
    const trimmed = name.trim();
    if (trimmed === '') return;
    const library = this.preferences.customBrushes.map((brush) =>
      brush.id === brushId ? { ...brush, name: trimmed } : brush,
    );
    this.context.setPreference('customBrushes', library);
  }

  /**
   * Makes a library brush of the floating pixels, else of the selected pixels of the active frame
   * as shown, names it "Brush {n}" and gives it to the pen.
   */
  createBrushFromSelection(): BrushMakeResult {
    const { state, snapshot, document } = this.context;
    const floating = state.floating;
    if (floating) return this.addBrush(null, brushFromRows(floating.pixels, floating.width, floating.height));
    const view = this.context.selectionMask();
    if (!view) return 'no-selection';
    const picture = { rgba: snapshot.compositePixels, width: document.width, height: document.height };
    return this.addBrush(null, brushFromSelection(picture, (x, y) => view.mask[y * document.width + x] !== 0, view.bounds));
  }

  /** Makes a library brush of a picture (at most 64 × 64) and gives it to the pen. */
  importCustomBrush(name: string | null, width: number, height: number, rgba: Uint8Array): BrushMakeResult {
    return this.addBrush(name, brushFromRgba(rgba, width, height));
  }

  private addBrush(name: string | null, capture: BrushCapture): BrushMakeResult {
    if (!capture.ok) return capture.reason;
    const library = this.preferences.customBrushes;
    const trimmed = name?.trim() ?? '';
    const brush: CustomBrush = {
      id: newId('brush'),
      name: trimmed === '' ? `Brush ${library.length + 1}` : trimmed,
      w: capture.w,
      h: capture.h,
      cells: capture.cells,
    };
    this.context.setPreference('customBrushes', [...library, brush]);
    this.setToolBrush('pen', { kind: 'custom', brushId: brush.id });
    return 'ok';
  }

  /** Drops a library brush; a pen that used it goes back to a 1-pixel round brush. */
  deleteCustomBrush(brushId: string): void {
    const library = this.preferences.customBrushes.filter((brush) => brush.id !== brushId);
    this.context.setPreference('customBrushes', library);
    const { pen } = this.preferences.brushes;
    if (pen.kind === 'custom' && pen.brushId === brushId) {
      this.context.setPreference('brushes', { ...this.preferences.brushes, pen: { kind: 'round', size: 1 } });
    }
  }

  get inks(): InkSettings['inks'] {
    return this.preferences.inks.inks;
  }

  /** Sets a tool group's ink; one the group may not use (shade or blend outside the pen) is ignored. */
  setToolInk(group: InkGroup, ink: Ink): void {
    if (group !== 'pen' && ink !== 'solid' && ink !== 'dither') return;
    const settings = this.preferences.inks;
    this.setInkSettings({ ...settings, inks: { ...settings.inks, [group]: ink } });
  }

  get ditherPattern(): DitherPatternId {
    return this.preferences.inks.pattern;
  }

  setDitherPattern(pattern: DitherPatternId): void {
    this.setInkSettings({ ...this.preferences.inks, pattern });
  }

  get ditherBg(): InkSettings['ditherBg'] {
    return this.preferences.inks.ditherBg;
  }

  setDitherBg(ditherBg: InkSettings['ditherBg']): void {
    this.setInkSettings({ ...this.preferences.inks, ditherBg });
  }

  get shadeDir(): InkSettings['shadeDir'] {
    return this.preferences.inks.shadeDir;
  }

  setShadeDir(shadeDir: InkSettings['shadeDir']): void {
    this.setInkSettings({ ...this.preferences.inks, shadeDir });
  }

  get gradientOpts(): GradientOptions {
    return this.preferences.gradientOpts;
  }

  setGradientOpts(patch: Partial<GradientOptions>): void {
    this.context.setPreference('gradientOpts', { ...this.preferences.gradientOpts, ...patch });
  }

  get pixelPerfect(): boolean {
    return this.preferences.pixelPerfect;
  }

  setPixelPerfect(on: boolean): void {
    this.context.setPreference('pixelPerfect', on);
  }

  get isoShapeKind(): ToolPreferences['isoShapeKind'] {
    return this.preferences.isoShapeKind;
  }

  setIsoShapeKind(kind: ToolPreferences['isoShapeKind']): void {
    this.context.setPreference('isoShapeKind', kind);
  }

  get isoShapeEdges(): boolean {
    return this.preferences.isoShapeEdges;
  }

  setIsoShapeEdges(on: boolean): void {
    this.context.setPreference('isoShapeEdges', on);
  }

  get isoShapeChamfer(): number {
    return this.preferences.isoShapeChamfer;
  }

  /** Rounded and held to 0..64; anything not a number counts as 0. */
  setIsoShapeChamfer(chamfer: number): void {
    const rounded = Number.isFinite(chamfer) ? Math.round(chamfer) : 0;
    this.context.setPreference('isoShapeChamfer', Math.min(64, Math.max(0, rounded)));
  }

  get shapeOutline(): boolean {
    return this.preferences.shapeOutline;
  }

  setShapeOutline(on: boolean): void {
    this.context.setPreference('shapeOutline', on);
  }

  get lassoFillMode(): LassoMode {
    return this.preferences.lassoFillMode;
  }

  setLassoFillMode(mode: LassoMode): void {
    this.context.setPreference('lassoFillMode', mode);
  }

  get lassoSelectMode(): LassoMode {
    return this.preferences.lassoSelectMode;
  }

  setLassoSelectMode(mode: LassoMode): void {
    this.context.setPreference('lassoSelectMode', mode);
  }

  private setInkSettings(settings: InkSettings): void {
    this.context.setPreference('inks', settings);
  }
}

/** The tool preferences as the editor offers them. */
export const toolPreferenceMembers = [
  'brushes',
  'setToolBrush',
  'customBrushes',
  'createBrushFromSelection',
  'importCustomBrush',
  'renameCustomBrush',
  'deleteCustomBrush',
  'inks',
  'setToolInk',
  'ditherPattern',
  'setDitherPattern',
  'ditherBg',
  'setDitherBg',
  'shadeDir',
  'setShadeDir',
  'gradientOpts',
  'setGradientOpts',
  'pixelPerfect',
  'setPixelPerfect',
  'isoShapeKind',
  'setIsoShapeKind',
  'isoShapeEdges',
  'setIsoShapeEdges',
  'isoShapeChamfer',
  'setIsoShapeChamfer',
  'shapeOutline',
  'setShapeOutline',
  'lassoFillMode',
  'setLassoFillMode',
  'lassoSelectMode',
  'setLassoSelectMode',
] as const satisfies readonly (keyof ToolPreferenceActions)[];
