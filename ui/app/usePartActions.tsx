import { useState, type ReactNode } from 'react';
import type { NoticeKind } from '../chrome/noticeKind';
import { createsClipCycle } from '../core/document/clipGraph';
import type { Document } from '../core/document/document';
import { fromDocumentFile } from '../core/document/fromDocumentFile';
import { importClip } from '../core/ops/part/importClip';
import { PartImportFullConfirmation } from '../dialogs/PartImportFullConfirmation';
import { sanitizeFileStem } from '../core/document/fileStem';
import { findLayer } from '../core/document/layerTree';
import type { Op } from '../core/ops/op';
import { extractPartDocument } from '../core/raster/extractPartDocument';
import { placementDurationMismatches } from '../core/raster/placementTiming';
import { uniquePartName } from '../core/raster/uniquePartName';
import { MakePartDialog } from '../dialogs/MakePartDialog';
import { PlacePartDialog } from '../dialogs/PlacePartDialog';
import { partRows, type PartRow } from '../dialogs/partRows';
import { rootHistoryOf } from '../editor/clipEditor';
import type { EditorApi } from '../editor/editorApi';
import type { FileIOApi } from '../editor/fileIO';
import type { PartHandlers } from '../layers/partHandlers';
import type { UiTextTable } from '../resources/uiTextCatalog';
import type { PartNavigator } from './usePartNavigator';

export interface PartActionsInput {
  editor: EditorApi;
  navigator: Pick<PartNavigator, 'enter' | 'path'>;
  fileIO: Pick<FileIOApi, 'saveUlo' | 'openUloFile'>;
  /** Opens the sprite-sheet dialog over the part alone. */
  openSpriteSheet: (clipId: string) => void;
  text: UiTextTable;
  showNotice: (text: string, kind?: NoticeKind) => void;
  showOpError: (message: string) => void;
}

export interface PartActions {
  handlers: PartHandlers;
  /** The part rows of the root document, each blocked where placing it in the shown document would nest it in itself. */
  placeRows: () => PartRow[];
  place: (clipId: string) => void;
  /** Saves the part as a document of its own, asking where. */
  exportUlo: (clipId: string) => Promise<void>;
  /** Opens the sprite-sheet dialog over the part alone. */
  spriteSheet: (clipId: string) => void;
  /** Asks for a `.ulo` file and brings its document in as a new part placed in the document shown. */
  importPart: () => Promise<void>;
  /** The make and place dialogs while one is open. */
  dialogs: ReactNode;
  modalOpen: boolean;
}

/** A part import waiting for the user to accept the nearest colours. */
interface FullPaletteImport {
  source: Document;
  name: string;
  missing: number;
}

interface MakeRequest {
  layerIds: string[];
  frameIds: string[];
  defaultName: string;
}

/** The part name an imported file gives: its name without folders and extension, "part" when that is empty. */
export function partNameOfPath(path: string): string {
  const file = path.split(/[\\/]/).pop() ?? '';
  const dot = file.lastIndexOf('.');
  return (dot >= 0 ? file.slice(0, dot) : file) || 'part';
}

/** What the user does with parts besides entering them: make, place, fit, bake, detach and export one. */
export function usePartActions({ editor, navigator, fileIO, openSpriteSheet, text, showNotice, showOpError }: PartActionsInput): PartActions {
  const [making, setMaking] = useState<MakeRequest | null>(null);
  const [placing, setPlacing] = useState(false);
  const [fullPalette, setFullPalette] = useState<FullPaletteImport | null>(null);
  const rootDoc = () => rootHistoryOf(editor.editor).doc;
  const container = () => navigator.path[navigator.path.length - 1]?.clipId ?? null;
  const run = (op: Op) => {
    const result = editor.runOp(op);
    if (!result.ok) showOpError(result.error);
    return result.ok ? result : null;
  };

  /** Sets each stage frame the placement shows to the duration of the part frame it shows, all or none; how many changed. */
  const fit = (layerId: string): number => {
    const layer = findLayer(editor.editor.doc, layerId);
    if (!layer) return 0;
    const ops: Op[] = placementDurationMismatches(editor.editor.doc, layer).map(({ frameId, want }) => ({
      op: 'setFrameDuration',
      frameId,
      durationMs: want,
    }));
    if (ops.length === 0) return 0;
    const result = editor.runOpsAsOneStep(ops);
    if (!result.ok) {
      showOpError(result.error);
      return 0;
    }
    return ops.length;
  };

  const openMake = (layerIds: string[], frameIds: string[]) => {
    if (layerIds.length === 0 || frameIds.length === 0) return;
    const layers = editor.editor.doc.layers;
    const topmost = [...layers].reverse().find((layer) => layerIds.includes(layer.id));
    const defaultName = uniquePartName(
      topmost?.name,
      rootDoc().clips.map((clip) => clip.name),
      text['part.defaultWord'],
    );
    setMaking({ layerIds, frameIds, defaultName });
  };

  const make = (request: MakeRequest, name: string) => {
    setMaking(null);
    const result = run({
      op: 'makeClip',
      layerIds: request.layerIds,
      fromFrameId: request.frameIds[0],
      toFrameId: request.frameIds[request.frameIds.length - 1],
      name,
    });
    if (!result) return;
    if (typeof result.layerId === 'string') editor.setActiveLayer(result.layerId);
    showNotice(text['notice.partMade'](name));
  };

  const place = (clipId: string) => {
    setPlacing(false);
    const part = rootDoc().clips.find((clip) => clip.id === clipId);
    const result = run({ op: 'addLayer', kind: 'clip', clipId });
    if (!result || !part) return;
    if (typeof result.layerId === 'string') {
      editor.setActiveLayer(result.layerId);
      fit(result.layerId);
    }
    showNotice(text['notice.partPlaced'](part.name));
  };

  const placeRows = (): PartRow[] => {
    const root = rootDoc();
    const inside = container();
    return partRows(root, editor.clips).map((row) =>
      createsClipCycle(root, inside, row.id) ? { ...row, blockedReason: text['part.placeCycle'] } : row,
    );
  };

  const exportUlo = async (clipId: string) => {
    const root = rootDoc();
    const part = root.clips.find((clip) => clip.id === clipId);
    const extracted = part && extractPartDocument(root, clipId);
    if (!part || !extracted) return;
    const outcome = await fileIO.saveUlo(extracted, null, `${sanitizeFileStem(part.name) || 'part'}.ulo`);
    if (outcome.status === 'done') showNotice(text['notice.partExportedUlo'](part.name));
    else if (outcome.status === 'failed') showOpError(outcome.message);
  };

  const runImport = (source: Document, name: string, nearest: boolean) => {
    const result = importClip(rootDoc(), source, {
      containerClipId: container(),
      name,
      aboveLayerId: editor.activeLayerId,
      nearest,
    });
    if (!result.ok) {
      if (result.reason === 'paletteFull') setFullPalette({ source, name, missing: result.missing });
      return;
    }
    editor.runCommand(result.command);
    editor.setActiveLayer(result.layerId);
    fit(result.layerId);
    showNotice(text['notice.partImported'](result.name));
  };

  const importPart = async () => {
    const outcome = await fileIO.openUloFile();
    if (outcome.status === 'cancelled') return;
    const source = outcome.status === 'done' ? fromDocumentFile(outcome.value.raw) : null;
    if (outcome.status === 'failed' || !source) {
      showNotice(text['notice.partImportUnreadable'], 'error');
      return;
    }
    runImport(source, partNameOfPath(outcome.value.path), false);
  };

  const placedClipId = (layerId: string) => findLayer(editor.editor.doc, layerId)?.placement?.clipId ?? null;

  const handlers: PartHandlers = {
    hasClips: rootDoc().clips.length > 0,
    onOpenPlace: () => setPlacing(true),
    onEnter: (layerId) => void navigator.enter(layerId),
    onBake: (layerId) => {
      if (run({ op: 'bakePlacement', layerId })) showNotice(text['notice.partBaked']);
    },
    onDetach: (layerId) => void run({ op: 'detachClip', layerId }),
    onFit: (layerId) => {
      const fitted = fit(layerId);
      if (fitted > 0) showNotice(text['notice.partFitted'](fitted));
    },
    onMake: (layerIds) =>
      openMake(
        layerIds,
        editor.frames.map((frame) => frame.id),
      ),
    onMakeRange: openMake,
    onSpriteSheet: (layerId) => {
      const clipId = placedClipId(layerId);
      if (clipId !== null) openSpriteSheet(clipId);
    },
    onExportUlo: (layerId) => {
      const clipId = placedClipId(layerId);
      if (clipId !== null) void exportUlo(clipId);
    },
    onSetPlacementRange: (layerId, fromFrameId, toFrameId) => void run({ op: 'setPlacement', layerId, fromFrameId, toFrameId }),
  };

  const dialogs = (
    <>
      {making && (
        <MakePartDialog
          defaultName={making.defaultName}
          layerCount={making.layerIds.length}
          frameCount={making.frameIds.length}
          onConfirm={(name) => make(making, name)}
          onCancel={() => setMaking(null)}
        />
      )}
      {placing && <PlacePartDialog rows={placeRows()} onPlace={place} onCancel={() => setPlacing(false)} />}
      {fullPalette && (
        <PartImportFullConfirmation
          missing={fullPalette.missing}
          onNearest={() => {
            setFullPalette(null);
            runImport(fullPalette.source, fullPalette.name, true);
          }}
          onCancel={() => setFullPalette(null)}
        />
      )}
    </>
  );
  return { handlers, placeRows, place, exportUlo, spriteSheet: openSpriteSheet, importPart, dialogs, modalOpen: making !== null || placing || fullPalette !== null };
}
