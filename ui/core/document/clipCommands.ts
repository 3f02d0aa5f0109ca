import type { Clip } from './clip';
import { unreferencedClipIds } from './clipGraph';
import { cloneClip } from './cloneDocument';
import type { Document } from './document';
import type { HistoryCommand } from './historyCommand';
import { appendRecordCommand } from './recordListCommands';
import { insertRecordsAt } from './recordListEdits';

const clipsOf = (document: Document): Clip[] => document.clips;

/**
 * Appends a copy of the part; undo removes it by id. The step keeps its own
 * copy and appends a fresh one at each do, so a redo brings the part back as
 * it was made, whatever later steps did to the one the document held.
 */
export function addClipCommand(clip: Clip): HistoryCommand {
  return appendRecordCommand('addClip', clipsOf, cloneClip(clip), cloneClip);
}

/** Renames the part while it exists; undo restores the name that the latest do replaced. */
export function renameClipCommand(clipId: string, name: string): HistoryCommand {
  let previousName: string | undefined;
  const find = (document: Document) => document.clips.find((clip) => clip.id === clipId);
  return {
    name: 'renameClip',
    do(document) {
      const clip = find(document);
      previousName = undefined;
      if (!clip) return;
      previousName = clip.name;
      clip.name = name;
    },
    undo(document) {
      const clip = find(document);
      if (clip && previousName !== undefined) clip.name = previousName;
    },
  };
}

/**
 * Drops the parts that nothing reachable from the root places any more,
 * worked out anew at each do; undo puts each back at its old index.
 */
export function dropUnreferencedClipsCommand(): HistoryCommand {
  let dropped: { clip: Clip; index: number }[] = [];
  return {
    name: 'dropUnreferencedClips',
    do(document) {
      const unreferenced = new Set(unreferencedClipIds(document));
      dropped = [];
      document.clips.forEach((clip, index) => {
        if (unreferenced.has(clip.id)) dropped.push({ clip, index });
      });
      // From the back, so the indices still to remove stay valid; the list itself is kept.
      for (let i = dropped.length - 1; i >= 0; i--) document.clips.splice(dropped[i].index, 1);
    },
    undo(document) {
      for (const { clip, index } of dropped) insertRecordsAt(document.clips, index, [clip]);
    },
  };
}
