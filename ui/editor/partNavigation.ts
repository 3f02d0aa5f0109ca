import { findPlacementChain } from '../core/document/findPlacementChain';
import type { History } from '../core/document/history';
import { findLayer } from '../core/document/layerTree';
import { placementFrame } from '../core/raster/placementTiming';
import type { AppView } from './appView';
import { ClipEditor, rootHistoryOf } from './clipEditor';
import type { DocView } from './docView';

/** One entered part; the stack lists them outermost first. */
export interface PartLevel {
  clipId: string;
  /** The placement layer in the parent document through which it was entered. */
  layerId: string;
  /** The part's name when entered. */
  name: string;
  /** What the editor showed before entering: the root history or the outer part's. */
  parentEditor: History;
  parentView: DocView;
  parentApp: AppView;
  parentFrameId: string;
}

/** What the navigation needs of the window. */
export interface PartNavigationHost {
  /** The history the editor is attached to now. */
  editor(): History;
  attachEditor(history: History, view: DocView): void;
  captureDocView(): DocView;
  captureAppView(): AppView;
  restoreAppView(view: AppView): void;
  flushPendingEdits(): void;
}

interface LevelBase {
  editor: History;
  view: DocView;
  app: AppView;
}

/** A view inside a part: the zoom and rate of the one it came from, centred, without loop range or folded tags. */
function insideAppView(app: AppView): AppView {
  return { pixelSize: app.pixelSize, fps: app.fps, scroll: null, loopRange: null, collapsedTagIds: [] };
}

/**
 * The stack of parts the user has entered, and the switching of the one
 * editor between the root history and a part's history for each level.
 * Entering and leaving record nothing: every level's history records into
 * the root's.
 */
export class PartNavigation {
  private levels: PartLevel[] = [];

  constructor(private readonly host: PartNavigationHost) {}

  get path(): readonly PartLevel[] {
    return this.levels;
  }

  /** Enters the part placed by the layer of the document now shown; false when it places none. */
  enter(layerId: string): boolean {
    const layer = findLayer(this.host.editor().doc, layerId);
    if (!layer || layer.kind !== 'clip' || !layer.placement) return false;
    this.host.flushPendingEdits();
    return this.addLevels(this.currentBase(), [layerId], this.levels);
  }

  /** Shows the part, entering every level that leads to it; false when no placement reaches it. */
  reveal(clipId: string): boolean {
    const stacked = this.levels.findIndex((level) => level.clipId === clipId);
    if (stacked >= 0) {
      if (stacked + 1 < this.levels.length) this.leave(stacked + 1);
      return true;
    }
    const shown = this.host.editor();
    const root = rootHistoryOf(shown);
    const chain = findPlacementChain(root.doc, shown.doc.layers, clipId);
    if (chain) {
      this.host.flushPendingEdits();
      return this.addLevels(this.currentBase(), chain, this.levels);
    }
    const first = this.levels[0];
    if (!first) return false;
    const fromRoot = findPlacementChain(root.doc, first.parentEditor.doc.layers, clipId);
    if (!fromRoot) return false;
    this.host.flushPendingEdits();
    return this.addLevels({ editor: first.parentEditor, view: first.parentView, app: first.parentApp }, fromRoot, []);
  }

  /** Leaves to the given level (0: the root document); by default one level up. */
  leave(level: number = this.levels.length - 1): void {
    if (!Number.isInteger(level) || level < 0 || level >= this.levels.length) return;
    this.host.flushPendingEdits();
    const entry = this.levels[level];
    this.levels = this.levels.slice(0, level);
    this.host.attachEditor(entry.parentEditor, entry.parentView);
    this.host.restoreAppView(entry.parentApp);
  }

  leaveAll(): void {
    this.leave(0);
  }

  /**
   * Leaves the outermost level whose part or placement the root lost (an
   * undo, an agent's edit); true when it left one.
   */
  leaveGoneLevel(): boolean {
    const gone = this.levels.findIndex((level) => !levelStillPlaced(level));
    if (gone < 0) return false;
    this.leave(gone);
    return true;
  }

  private currentBase(): LevelBase {
    return { editor: this.host.editor(), view: this.host.captureDocView(), app: this.host.captureAppView() };
  }

  /** Adds one level per placement layer of the chain, or nothing when a link of it does not hold. */
  private addLevels(base: LevelBase, chain: readonly string[], below: readonly PartLevel[]): boolean {
    const root = rootHistoryOf(base.editor);
    const added: PartLevel[] = [];
    let editor = base.editor;
    let view = base.view;
    const inside = insideAppView(base.app);
    for (const [index, layerId] of chain.entries()) {
      const layer = findLayer(editor.doc, layerId);
      const placement = layer?.kind === 'clip' ? layer.placement : undefined;
      const part = placement && root.doc.clips.find((clip) => clip.id === placement.clipId);
      if (!placement || !part || part.frames.length === 0) return false;
      const shown = placementFrame(placement, editor.doc.frames, view.activeFrameId, part.frames.length);
      added.push({
        clipId: part.id,
        layerId,
        name: part.name,
        parentEditor: editor,
        parentView: view,
        parentApp: added.length === 0 ? base.app : inside,
        parentFrameId: view.activeFrameId,
      });
      editor = new ClipEditor(root, part.id);
      const next = chain[index + 1];
      view = {
        activeLayerId: next ?? part.layers[part.layers.length - 1]?.id ?? '',
        activeFrameId: part.frames[shown?.frame ?? 0].id,
        selection: null,
      };
    }
    if (added.length === 0) return false;
    this.levels = [...below, ...added];
    this.host.attachEditor(editor, view);
    this.host.restoreAppView(inside);
    return true;
  }
}

/** The level's part still exists and its placement layer still places it in the parent. */
function levelStillPlaced(level: PartLevel): boolean {
  const root = rootHistoryOf(level.parentEditor);
  if (!root.doc.clips.some((clip) => clip.id === level.clipId)) return false;
  if (level.parentEditor instanceof ClipEditor && !level.parentEditor.alive) return false;
  const layer = findLayer(level.parentEditor.doc, level.layerId);
  return layer?.kind === 'clip' && layer.placement?.clipId === level.clipId;
}
